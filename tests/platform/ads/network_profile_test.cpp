// The network profile: the shipped file reads, and a malformed one names the file and field.

#include "engine/data/data.h"
#include "platform/ads/network_profile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(NetworkProfile, TheShippedProfileReadsAndTestUnitsAlwaysFill) {
    const ads::AdNetworkProfile p = ads::loadProfile();
    const ads::FillRule& test = p.primary.ruleFor("ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(test.fill, 1.0);
    EXPECT_LT(p.primary.ruleFor("ca-app-pub-7315829460152273/4401928371").fill, 1.0);
    EXPECT_EQ(p.secondary.ruleFor("Interstitial_Android", true).fill, 1.0);
    EXPECT_TRUE(p.secondary.isRewardedPlacement("Rewarded_Android"));
    EXPECT_FALSE(p.secondary.isRewardedPlacement("Interstitial_Android"));
}

struct BadProfile {
    const char* name;
    const char* json;
    const char* message;
};

class NetworkProfileErrors : public ::testing::TestWithParam<BadProfile> {};

TEST_P(NetworkProfileErrors, NameTheFileAndTheField) {
    try {
        ads::parseProfile(nlohmann::json::parse(GetParam().json), "content/assets/ad_networks.json");
        FAIL() << "accepted";
    } catch (const ads::ProfileError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkProfileErrors,
    ::testing::Values(
        BadProfile{"UnknownField", R"({"sead": 1})", "content/assets/ad_networks.json: field `/sead`: unknown field"},
        BadProfile{"FillOutOfRange", R"({"primary": {"units": [{"fill": 1.5}]}})",
                   "content/assets/ad_networks.json: field `/primary/units/0/fill`: 1.5 is outside 0..1"},
        BadProfile{"LatencyBackwards", R"({"secondary": {"testMode": {"latency": [2, 1]}}})",
                   "content/assets/ad_networks.json: field `/secondary/testMode/latency`: expected 0 <= min <= max"},
        BadProfile{"UnknownFailure", R"({"primary": {"units": [{"failures": ["OOPS"]}]}})",
                   "content/assets/ad_networks.json: field `/primary/units/0/failures/0`: expected one of "
                   "INTERNAL_ERROR, INVALID_REQUEST, NETWORK_ERROR, NO_FILL"},
        BadProfile{"NegativeSeed", R"({"seed": -3})",
                   "content/assets/ad_networks.json: field `/seed`: expected a whole number 0 or above"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

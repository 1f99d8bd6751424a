// The network profile: the shipped file reads, and a malformed one names the file and field.

#include "engine/data/data.h"
#include "platform/ads/network_profile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Reads ad network profiles in three ways: the shipped one, a short text that sets a few fields,
// and texts that must be refused. Parsing lays the given fields over the built-in profile, so a
// text needs to hold only what differs. A refusal is a ProfileError whose message joins the file's
// path, the path of the field inside the JSON and what was expected there. The path handed to the
// parser serves those messages; the content comes from the text.
TEST(NetworkProfile, TheShippedProfileReadsAndTestUnitsAlwaysFill) {
    const ads::AdNetworkProfile p = ads::loadProfile();
    const ads::FillRule& test = p.primary.ruleFor("ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(test.fill, 1.0);
    // An ordinary unit must sometimes fail to fill, so the rules have to tell it apart from the
    // test unit above.
    EXPECT_LT(p.primary.ruleFor("ca-app-pub-7315829460152273/4401928371").fill, 1.0);
    EXPECT_EQ(p.secondary.ruleFor("Interstitial_Android", true).fill, 1.0);
    EXPECT_TRUE(p.secondary.isRewardedPlacement("Rewarded_Android"));
    EXPECT_FALSE(p.secondary.isRewardedPlacement("Interstitial_Android"));
}

TEST(NetworkProfile, ReadFromTextAbsentFieldsKeepTheBuiltInValues) {
    const ads::AdNetworkProfile p = ads::parseProfileText(
        R"({"seed": 7, "primary": {"units": [{"match": "x-", "fill": 0.25, "latency": [1, 2], "failures": ["NO_FILL"]}]}})",
        "content/assets/ad_networks.json");
    EXPECT_EQ(p.seed, 7u);
    // The rule's match text "x-" takes in the longer unit name "x-1".
    const ads::FillRule& rule = p.primary.ruleFor("x-1");
    EXPECT_EQ(rule.fill, 0.25);
    // Latency is given as a pair, minimum first, so the 2 in [1, 2] ends up here.
    EXPECT_EQ(rule.latencyMax, 2.0);
    EXPECT_EQ(rule.failures, (std::vector<ads::LoadFailure>{ads::LoadFailure::NoFill}));
    const ads::AdNetworkProfile builtIn = ads::AdNetworkProfile::builtIn();
    // Compared with the built-in profile instead of literals, so a change of defaults doesn't
    // break the test.
    EXPECT_EQ(p.secondary.rewardedPlacements, builtIn.secondary.rewardedPlacements);
    EXPECT_EQ(p.closeButtonSeconds, builtIn.closeButtonSeconds);
}

struct BadProfile {
    const char* name;
    const char* json;
    // The whole message, compared character by character.
    const char* message;
};

void PrintTo(const BadProfile& c, std::ostream* os) { *os << c.name; }

class NetworkProfileErrors : public ::testing::TestWithParam<BadProfile> {};

TEST_P(NetworkProfileErrors, NameTheFileAndTheField) {
    try {
        // Only ProfileError is caught below, so an exception of the JSON library that got out
        // unwrapped would fail the test.
        ads::parseProfileText(GetParam().json, "content/assets/ad_networks.json");
        FAIL() << "accepted";
    } catch (const ads::ProfileError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Array elements appear by index, so the first unit's fill is /primary/units/0/fill. A misspelt
// name like "sead" is refused, since ignoring it would silently leave the default seed. The
// malformed texts carry the JSON library's own wording and position: the truncated one has 11
// characters, and the error is at column 12. 1e999 is too large for a double and fails in parsing,
// before any range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkProfileErrors,
    ::testing::Values(
        BadProfile{"UnknownField", R"({"sead": 1})",
                   "content/assets/ad_networks.json: field `/sead`: unknown field"},
        BadProfile{"FillOutOfRange", R"({"primary": {"units": [{"fill": 1.5}]}})",
                   "content/assets/ad_networks.json: field `/primary/units/0/fill`: 1.5 is outside 0..1"},
        BadProfile{
            "LatencyBackwards", R"({"secondary": {"testMode": {"latency": [2, 1]}}})",
            "content/assets/ad_networks.json: field `/secondary/testMode/latency`: expected 0 <= min <= max"},
        BadProfile{"UnknownFailure", R"({"primary": {"units": [{"failures": ["OOPS"]}]}})",
                   "content/assets/ad_networks.json: field `/primary/units/0/failures/0`: expected one of "
                   "INTERNAL_ERROR, INVALID_REQUEST, NETWORK_ERROR, NO_FILL"},
        BadProfile{"NegativeSeed", R"({"seed": -3})",
                   "content/assets/ad_networks.json: field `/seed`: expected a whole number 0 or above"},
        BadProfile{"NotAnObject", "[1, 2]", "content/assets/ad_networks.json: field `/`: expected an object"},
        BadProfile{
            "Truncated", R"({"seed": 1,)",
            "content/assets/ad_networks.json: malformed JSON: parse error at line 1, column 12: syntax error "
            "while parsing object key - unexpected end of input; expected string literal"},
        BadProfile{
            "Empty", "",
            "content/assets/ad_networks.json: malformed JSON: parse error at line 1, column 1: syntax error "
            "while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadProfile{"NumberTooLarge", R"({"autoCloseSeconds": 1e999})",
                   "content/assets/ad_networks.json: malformed JSON: number overflow parsing '1e999'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

/*
 * Builds the network profile from a JSON document laid over built-in values, and answers which
 * rule applies to a unit. loadProfile fetches the asset and passes its data to parseProfile, which
 * copies builtIn and lets a Reader overwrite the fields that are present. The first invalid field
 * throws ProfileError; loadProfile catches it, logs it and returns the built-in profile whole, so
 * a half-read document is never used. parseProfileText lets the error reach its caller.
 */
#include "platform/ads/network_profile.h"

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace ads {

namespace {

constexpr const char* kAssetName = "ad_networks";

using nlohmann::json;

// Checks and converts JSON values, naming the document and the field in each error. Paths grow on
// the way down, so a bad value reads like /primary/units/0/fill.
struct Reader {
    std::string label;

    // Marked noreturn because failure() ends in this call without returning a value.
    [[noreturn]] void fail(const std::string& path, const std::string& why) const {
        throw ProfileError(fmt::format("{}: field `{}`: {}", label, path, why));
    }
    // Runs before fields are read: it proves the value is an object, which the later key lookups
    // rely on, and turns a misspelt key into an error instead of a silently kept default.
    void onlyKnown(const json& object, const std::string& path, const std::set<std::string>& known) const {
        if (!object.is_object()) fail(path.empty() ? "/" : path, "expected an object");
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.count(it.key())) fail(path + "/" + it.key(), "unknown field");
    }
    // A missing key returns the value passed in, so callers hand over the current setting as the
    // default. Both bounds are allowed; a key that is present but null is an error.
    double number(const json& object, const std::string& path, const char* key, double value, double lo,
                  double hi) const {
        if (!object.contains(key)) return value;
        const json& v = object.at(key);
        const std::string where = path + "/" + key;
        if (!v.is_number()) fail(where, "expected a number");
        const double d = v.get<double>();
        if (d < lo || d > hi) fail(where, fmt::format("{} is outside {}..{}", d, lo, hi));
        return d;
    }
    // Compares against failureName, so the accepted spellings cannot drift from the printed ones.
    // A value that is not a string falls through to the same error.
    LoadFailure failure(const json& v, const std::string& where) const {
        if (v.is_string()) {
            for (LoadFailure f : {LoadFailure::InternalError, LoadFailure::InvalidRequest,
                                  LoadFailure::NetworkError, LoadFailure::NoFill})
                if (v.get<std::string>() == failureName(f)) return f;
        }
        fail(where, "expected one of INTERNAL_ERROR, INVALID_REQUEST, NETWORK_ERROR, NO_FILL");
    }
    // Starts from a fresh FillRule, not from the built-in rule it replaces, so omitted fields take
    // the type's own defaults. An empty match fits every unit.
    FillRule rule(const json& r, const std::string& path) const {
        onlyKnown(r, path, {"match", "fill", "latency", "failures"});
        FillRule out;
        if (r.contains("match")) {
            if (!r.at("match").is_string()) fail(path + "/match", "expected a string");
            out.match = r.at("match").get<std::string>();
        }
        out.fill = number(r, path, "fill", out.fill, 0.0, 1.0);
        if (r.contains("latency")) {
            const json& l = r.at("latency");
            // The size is tested before the elements are indexed. Equal bounds are allowed and
            // give a fixed latency.
            if (!l.is_array() || l.size() != 2 || !l[0].is_number() || !l[1].is_number())
                fail(path + "/latency", "expected [min, max] in seconds");
            out.latencyMin = l[0].get<double>();
            out.latencyMax = l[1].get<double>();
            if (out.latencyMin < 0 || out.latencyMax < out.latencyMin)
                fail(path + "/latency", "expected 0 <= min <= max");
        }
        if (r.contains("failures")) {
            const json& f = r.at("failures");
            if (!f.is_array()) fail(path + "/failures", "expected an array of failure names");
            for (size_t i = 0; i < f.size(); ++i)
                out.failures.push_back(failure(f[i], fmt::format("{}/failures/{}", path, i)));
        }
        return out;
    }
    // Writes into a profile that already holds the built-in values, so absent fields keep them.
    // Lists and the test mode rule are replaced whole, not merged.
    void network(const json& object, const std::string& path, NetworkProfile& out, bool secondary) const {
        if (secondary)
            onlyKnown(object, path, {"initSeconds", "units", "testMode", "rewardedPlacements"});
        else
            onlyKnown(object, path, {"initSeconds", "units"});
        out.initSeconds = number(object, path, "initSeconds", out.initSeconds, 0.0, 60.0);
        if (object.contains("units")) {
            const json& units = object.at("units");
            if (!units.is_array()) fail(path + "/units", "expected an array of rules");
            // Without this the built-in rules would stay in front and win in ruleFor. An empty
            // array leaves no rules at all, so units outside test mode get ruleFor's fallback.
            out.units.clear();
            for (size_t i = 0; i < units.size(); ++i)
                out.units.push_back(rule(units[i], fmt::format("{}/units/{}", path, i)));
        }
        if (secondary && object.contains("testMode"))
            out.testMode = rule(object.at("testMode"), path + "/testMode");
        if (secondary && object.contains("rewardedPlacements")) {
            const json& list = object.at("rewardedPlacements");
            if (!list.is_array())
                fail(path + "/rewardedPlacements", "expected an array of placement prefixes");
            out.rewardedPlacements.clear();
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].is_string())
                    fail(fmt::format("{}/rewardedPlacements/{}", path, i), "expected a string");
                out.rewardedPlacements.push_back(list[i].get<std::string>());
            }
        }
    }
};

}  // namespace

// These names are also what the profile parser accepts, so changing one changes the file format.
const char* failureName(LoadFailure failure) {
    switch (failure) {
        case LoadFailure::InternalError: return "INTERNAL_ERROR";
        case LoadFailure::InvalidRequest: return "INVALID_REQUEST";
        case LoadFailure::NetworkError: return "NETWORK_ERROR";
        case LoadFailure::NoFill: return "NO_FILL";
    }
    return "?";
}

// The first rule whose match is a prefix of the unit wins, so specific prefixes must come before
// general ones. A unit shorter than the prefix simply does not match. In test mode the units list
// is not consulted, nor is the test rule's own match.
const FillRule& NetworkProfile::ruleFor(const std::string& unit, bool inTestMode) const {
    // Static because a reference to it is returned and must outlive the call.
    static const FillRule kAlwaysFills;
    if (inTestMode) return testMode;
    for (const auto& r : units)
        if (unit.compare(0, r.match.size(), r.match) == 0) return r;
    return kAlwaysFills;
}

// An empty prefix in the list would make every placement rewarded, and an empty list makes none
// so.
bool NetworkProfile::isRewardedPlacement(const std::string& placement) const {
    for (const auto& prefix : rewardedPlacements)
        if (placement.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

AdNetworkProfile AdNetworkProfile::builtIn() {
    AdNetworkProfile p;
    p.seed = 1;
    const FillRule test{kPrimaryTestUnitPrefix, 1.0, 0.2, 0.5, {}};
    const FillRule real{"", 0.5, 0.5, 2.0, {LoadFailure::NoFill, LoadFailure::NetworkError}};
    p.primary.initSeconds = 0.3;
    // The order matters: the second rule has an empty match and would take the test units too if
    // it came first.
    p.primary.units = {test, real};
    p.secondary.initSeconds = 0.3;
    p.secondary.units = {real};
    p.secondary.testMode = FillRule{"", 1.0, 0.2, 0.5, {}};
    p.secondary.rewardedPlacements = {"Rewarded"};
    return p;
}

// Starting from the built-in profile lets a document give just the fields it changes; an empty
// object yields the built-in profile unchanged.
AdNetworkProfile parseProfile(const json& document, const std::string& label) {
    Reader read{label};
    AdNetworkProfile p = AdNetworkProfile::builtIn();
    read.onlyKnown(document, "",
                   {"seed", "primary", "secondary", "closeButtonSeconds", "rewardedVideoSeconds",
                    "autoCloseSeconds", "smartBannerHeight"});
    if (document.contains("seed")) {
        // Rejects negative numbers and also decimals such as 1.0, which the JSON library stores as
        // floating point.
        if (!document.at("seed").is_number_unsigned())
            read.fail("/seed", "expected a whole number 0 or above");
        p.seed = document.at("seed").get<std::uint64_t>();
    }
    if (document.contains("primary")) read.network(document.at("primary"), "/primary", p.primary, false);
    if (document.contains("secondary"))
        read.network(document.at("secondary"), "/secondary", p.secondary, true);
    p.closeButtonSeconds = read.number(document, "", "closeButtonSeconds", p.closeButtonSeconds, 0.0, 60.0);
    p.rewardedVideoSeconds =
        read.number(document, "", "rewardedVideoSeconds", p.rewardedVideoSeconds, 0.0, 600.0);
    p.autoCloseSeconds = read.number(document, "", "autoCloseSeconds", p.autoCloseSeconds, 0.0, 60.0);
    // Read as a double and then cut to a whole number, so 50.9 becomes 50; the lower bound of 1
    // keeps the result above 0.
    p.smartBannerHeight =
        static_cast<int>(read.number(document, "", "smartBannerHeight", p.smartBannerHeight, 1.0, 400.0));
    return p;
}

AdNetworkProfile parseProfileText(std::string_view text, const std::string& label) {
    json document;
    try {
        document = eng::parseJsonText(text, label);
    } catch (const eng::LoadError& e) {
        // Rethrown as ProfileError, so callers handle malformed JSON and invalid fields in the
        // same way.
        throw ProfileError(e.what());
    }
    return parseProfile(document, label);
}

AdNetworkProfile loadProfile() {
    const auto asset = eng::AssetLibrary::instance().tryLoad("DataAsset", kAssetName);
    const std::string label = eng::ContentRoot::label(eng::AssetLibrary::assetFile(kAssetName, ".json"));
    if (!asset) {
        eng::log("Ad networks: {}; using the built-in network profile", asset.error());
        return AdNetworkProfile::builtIn();
    }
    try {
        const auto* data = dynamic_cast<const eng::DataAsset*>(asset->get());
        // Thrown inside the try block so that an asset of the wrong type takes the same logged
        // fallback as an invalid field.
        if (!data) throw ProfileError(label + ": not a data asset");
        return parseProfile(data->data(), label);
    } catch (const ProfileError& e) {
        eng::log("Ad networks: {}; using the built-in network profile", e.what());
        return AdNetworkProfile::builtIn();
    }
}

}  // namespace ads

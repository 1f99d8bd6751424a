#pragma once
// How the simulated ad networks answer: per ad unit (or placement) the chance that a load
// fills, how long it takes, and which failures it reports when it does not fill; how long
// each SDK takes to initialise; and the timings of full-screen ads. Read from the data asset
// "ad_networks" (content/assets/ad_networks.json); every draw comes from one random stream
// seeded by `seed`, so a run with the same requests gets the same answers.
//
// A unit takes the first rule whose `match` is a prefix of it ("" matches every unit). A
// secondary placement in test mode takes `secondary.testMode` instead.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

/// The load failures a simulated network reports, by the SDKs' own names.
enum class LoadFailure { InternalError, InvalidRequest, NetworkError, NoFill };
/// "INTERNAL_ERROR", "INVALID_REQUEST", "NETWORK_ERROR", "NO_FILL".
const char* failureName(LoadFailure failure);

struct FillRule {
    std::string match;
    /// Chance that a load fills, 0..1.
    double fill = 1.0;
    /// Seconds from the request to its answer, drawn evenly in [min, max].
    double latencyMin = 0.2;
    double latencyMax = 0.2;
    /// Failures reported when the load does not fill, drawn evenly; empty: NO_FILL.
    std::vector<LoadFailure> failures;
};

struct NetworkProfile {
    /// Seconds from initialise to its completion notification.
    double initSeconds = 0.2;
    std::vector<FillRule> units;
    /// Secondary network in test mode: every placement.
    FillRule testMode;
    /// Secondary network: placements starting with one of these play as rewarded videos
    /// (countdown, skip button); every other placement is an interstitial.
    std::vector<std::string> rewardedPlacements;

    /// The rule for `unit`; a unit no rule matches always fills after 0.2 s.
    const FillRule& ruleFor(const std::string& unit, bool testMode = false) const;
    bool isRewardedPlacement(const std::string& placement) const;
};

struct AdNetworkProfile {
    std::uint64_t seed = 1;
    NetworkProfile primary;
    NetworkProfile secondary;
    /// An interstitial's close button appears this long after it.
    double closeButtonSeconds = 2.0;
    /// Length of a rewarded video.
    double rewardedVideoSeconds = 5.0;
    /// With automatic closing (unattended runs), a full-screen ad ends this long after it
    /// appeared.
    double autoCloseSeconds = 1.0;
    /// Height the network chooses for a full-width banner.
    int smartBannerHeight = 50;

    /// Used when the asset is missing or malformed: test units and test-mode placements fill
    /// after a short latency, other units fill half of the time.
    static AdNetworkProfile builtIn();
};

/// A malformed profile; the message names the file and the field.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a profile document; `label` names the file in errors. Absent fields keep the
/// built-in values; a field of the wrong type or range, or an unknown field, is an error.
AdNetworkProfile parseProfile(const nlohmann::json& document, const std::string& label);
/// The same from the file's text; malformed JSON is a ProfileError with its line and column.
/// Whatever the text, the only error raised is ProfileError.
AdNetworkProfile parseProfileText(std::string_view text, const std::string& label);

/// The asset "ad_networks", or the built-in profile with one log line saying why.
AdNetworkProfile loadProfile();

/// The primary network's public sample units: every test unit starts with this.
inline constexpr const char* kPrimaryTestUnitPrefix = "ca-app-pub-3940256099942544/";

}  // namespace ads

#pragma once
// The configuration of both ad networks: the primary network's application identifiers and
// ad units (three tiers per format, High before Mid before Low), the secondary network's game
// identifier and placements, and one switch for test ads. A data asset edited outside the
// game (content/assets/AdEditor.json); nothing writes it at run time. The network controllers
// load it by name themselves when they are created.

#include "engine/core/fields.h"
#include "engine/core/object.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

class AdsEd final : public eng::Asset {
public:
    static constexpr const char* kTypeName = "AdsEd";
    /// The resource name the asset is found under.
    static constexpr const char* databaseName = "AdEditor";

    /// The loaded asset once somebody has asked for it (a weak handle: it reads null once
    /// the asset library lets go of it).
    static inline eng::Ref<AdsEd> instance;

    /// `instance`; while it is empty, first loads "AdEditor" and keeps it if it is an
    /// `AdsEd`. A missing resource is tried again on every call.
    static AdsEd* Instance();

    /// Registers the asset type with the asset library (once, at start-up).
    static void registerAssetType();
    /// Reads the asset from its JSON document; `label` names the file in errors. Unknown
    /// fields and fields of the wrong type are errors (eng::LoadError) naming the field;
    /// absent fields stay empty (false for `isTest`).
    static std::shared_ptr<AdsEd> fromJson(const nlohmann::json& document, const std::string& label);
    /// The same from the file's text: malformed JSON is an eng::LoadError with its line and
    /// column. Whatever the text, the only error raised is eng::LoadError.
    static std::shared_ptr<AdsEd> fromText(std::string_view text, const std::string& label);

    /// When the asset is loaded and enabled, it becomes `instance`.
    void OnEnable();

    // --- fields, in declared order ---
    std::string androidAppID;
    std::string iOSAppID;
    std::string bannerHigh;
    std::string bannerMid;
    std::string bannerLow;
    std::string bigBannerHigh;
    std::string bigBannerMid;
    std::string bigBannerLow;
    std::string interstitialHigh;
    std::string interstitialMid;
    std::string interstitialLow;
    std::string rewarded;
    std::string unityID;
    std::string unityInterstitial;
    std::string unityRewarded;
    std::string unityBanner;
    bool isTest = false;
};

/// Loads the configuration by its resource name, as each controller does into a field of its
/// own; null (with one log line naming the file and why) if it is missing or malformed.
std::shared_ptr<AdsEd> loadAdsEd();

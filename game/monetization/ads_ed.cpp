/*
 * Turns a JSON object of ad identifiers into a shared asset and keeps a weak handle to the one
 * loaded last. The loader given to the asset library reads the file, has `fromJson` check and copy
 * its fields, then names and enables the asset, which sets `instance`. Text input takes the same
 * path through `fromJson` but leaves `instance` alone. The type must be registered before the
 * library can load the asset by name.
 */
#include "game/monetization/ads_ed.h"

#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace {

/// The string fields in declared order, by their keys in the file.
std::vector<std::pair<const char*, std::string AdsEd::*>> stringFields() {
    // A string field missing from this table is refused as unknown when its key appears in the
    // file, so a new member needs a row here too.
    return {{"androidAppID", &AdsEd::androidAppID},
            {"iOSAppID", &AdsEd::iOSAppID},
            {"bannerHigh", &AdsEd::bannerHigh},
            {"bannerMid", &AdsEd::bannerMid},
            {"bannerLow", &AdsEd::bannerLow},
            {"bigBannerHigh", &AdsEd::bigBannerHigh},
            {"bigBannerMid", &AdsEd::bigBannerMid},
            {"bigBannerLow", &AdsEd::bigBannerLow},
            {"interstitialHigh", &AdsEd::interstitialHigh},
            {"interstitialMid", &AdsEd::interstitialMid},
            {"interstitialLow", &AdsEd::interstitialLow},
            {"rewarded", &AdsEd::rewarded},
            {"unityID", &AdsEd::unityID},
            {"unityInterstitial", &AdsEd::unityInterstitial},
            {"unityRewarded", &AdsEd::unityRewarded},
            {"unityBanner", &AdsEd::unityBanner}};
}

}  // namespace

std::shared_ptr<AdsEd> AdsEd::fromJson(const nlohmann::json& document, const std::string& label) {
    if (!document.is_object()) throw eng::LoadError(label + ": expected an object of ad identifiers");
    auto asset = std::make_shared<AdsEd>();
    const auto fields = stringFields();
    // Walks the document rather than the table, so a misspelt key is noticed; matching is
    // case-sensitive, and "iosAppID" would be refused.
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key == "isTest") {
            // Tested before `get`, which would otherwise raise the JSON library's own error type;
            // 0 and "false" are refused as well.
            if (!it->is_boolean())
                throw eng::LoadError(fmt::format("{}: field `isTest`: expected true or false", label));
            asset->isTest = it->get<bool>();
            continue;
        }
        bool known = false;
        for (const auto& [name, member] : fields) {
            if (key != name) continue;
            if (!it->is_string())
                throw eng::LoadError(fmt::format("{}: field `{}`: expected a string", label, key));
            (*asset).*member = it->get<std::string>();
            known = true;
        }
        if (!known) throw eng::LoadError(fmt::format("{}: field `{}`: unknown field", label, key));
    }
    return asset;
}

std::shared_ptr<AdsEd> AdsEd::fromText(std::string_view text, const std::string& label) {
    return fromJson(eng::parseJsonText(text, label), label);
}

void AdsEd::registerAssetType() {
    eng::AssetLibrary::instance().registerType(
        kTypeName,
        [](const std::string& name, const std::filesystem::path& file) -> std::shared_ptr<eng::Asset> {
            const std::string label = eng::ContentRoot::label(file);
            // A bad file throws here, before `OnEnable`, so a failed load leaves the earlier
            // `instance` in place.
            auto asset = fromJson(eng::readJsonFile(file, label), label);
            asset->setAssetName(name);
            asset->OnEnable();
            return asset;
        });
}

void AdsEd::OnEnable() { instance = this; }

AdsEd* AdsEd::Instance() {
    if (!instance) {
        // `loaded` ends with this block and `instance` does not own the asset, so callers get a
        // pointer they must not delete.
        if (auto loaded = loadAdsEd()) instance = loaded.get();
    }
    return instance.get();
}

std::shared_ptr<AdsEd> loadAdsEd() { return eng::AssetLibrary::instance().load<AdsEd>(AdsEd::databaseName); }

/*
 * Puts one shared check in front of every button operation, so each is a lookup of the facade
 * followed by at most one call on it. Nothing is cached: the facade and the removal setting are
 * read afresh at each press, and a change to either takes effect at the next one.
 */
#include "game/monetization/ads_calling.h"

#include "engine/prefs/prefs.h"
#include "game/monetization/my_pkg_manager.h"
#include "game/state/pref_keys.h"

using VelornMonetization::MyPkgManager;

namespace {

/// The facade when ads may be asked for, else null.
MyPkgManager* facadeIfAdsOn() {
    MyPkgManager* facade = MyPkgManager::Instance.get();
    // The null test comes first, so the preference is read only when a facade exists.
    if (!facade || eng::Prefs::getInt(PrefKeys::RemoveAds) != 0) return nullptr;
    return facade;
}

}  // namespace

void AdsCalling::reflect(eng::Fields& f) {
    // Scenes bind to these strings, not to the C++ names, so a renamed method must keep its string
    // or its buttons lose their target.
    f.op("showBanner", &AdsCalling::showBanner)
        .op("hideBanner", &AdsCalling::hideBanner)
        .op("ShowBannerRect", &AdsCalling::ShowBannerRect)
        .op("hideBannerRect", &AdsCalling::hideBannerRect)
        .op("ShowadmobInterstitial", &AdsCalling::ShowadmobInterstitial)
        .op("ShowRewardedAdmon", &AdsCalling::ShowRewardedAdmon)
        .op("showUnityInter", &AdsCalling::showUnityInter)
        .op("showunityRewarded", &AdsCalling::showunityRewarded);
}

void AdsCalling::showBanner() {
    if (auto* f = facadeIfAdsOn()) f->ShowAdmobBanner();
}

void AdsCalling::hideBanner() {
    if (auto* f = facadeIfAdsOn()) f->HideAdmobBanner();
}

void AdsCalling::ShowBannerRect() {
    if (auto* f = facadeIfAdsOn()) f->ShowAdmobRect();
}

void AdsCalling::hideBannerRect() {
    if (auto* f = facadeIfAdsOn()) f->HideAdmobRect();
}

void AdsCalling::ShowadmobInterstitial() {
    if (auto* f = facadeIfAdsOn()) f->ShowAdmobInterstitial();
}

void AdsCalling::ShowRewardedAdmon() {
    if (auto* f = facadeIfAdsOn()) f->ShowAdmobRewardedVideo("doublecoin");
}

void AdsCalling::showUnityInter() {
    if (auto* f = facadeIfAdsOn()) f->ShowUnityInterstitial();
}

void AdsCalling::showunityRewarded() {
    if (auto* f = facadeIfAdsOn()) f->ShowUnityRewardedVideo("doublecoin");
}

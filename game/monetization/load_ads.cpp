/*
 * Shows an interstitial and a medium rectangle one frame after the panel is enabled, and hides the
 * rectangle when the panel is disabled.
 */
#include "game/monetization/load_ads.h"

#include "game/monetization/my_pkg_manager.h"

using VelornMonetization::MyPkgManager;

void LoadAds::OnEnable() { startSequence(panelSequence()); }

void LoadAds::OnDisable() {
    if (auto* facade = MyPkgManager::Instance.get()) facade->HideAdmobRect();
}

eng::Sequence LoadAds::panelSequence() {
    co_await eng::nextFrame();
    MyPkgManager* facade = MyPkgManager::Instance.get();
    if (!facade) co_return;
    // This call only starts the facade's timed sequence, so the rectangle is requested while the
    // loading panel is still up.
    facade->ShowAdmobInterstitial();
    facade->ShowAdmobRect();
}

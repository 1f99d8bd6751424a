#pragma once
// Ad buttons: parameterless operations a scene binds to on-screen buttons. Each asks the
// facade for one kind of ad, unless there is no facade or ads were removed ("RemoveAds"
// non-zero), in which case it does nothing, the hide operations included.

#include "engine/core/component.h"

class AdsCalling : public eng::Component {
    ENG_COMPONENT(AdsCalling)
public:
    void reflect(eng::Fields& f) override;

    void showBanner();
    void hideBanner();
    void ShowBannerRect();
    void hideBannerRect();
    void ShowadmobInterstitial();
    void ShowRewardedAdmon();
    void showUnityInter();
    void showunityRewarded();
};

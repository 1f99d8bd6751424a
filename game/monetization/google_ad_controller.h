#pragma once
// The primary ad network's controller: initialises the SDK, requests banners, medium
// rectangles, interstitials and rewarded videos, shows and hides them, and for banners,
// rectangles and interstitials falls back through three ad units (the configuration's High,
// Mid and Low) when one fails to load. It lives on the start-up scene's persistent object;
// the facade (`MyPkgManager`) is its only caller, and it reports back to the facade: the
// banner and rectangle status flags, the rewarded-ad listener lists, and a hand-over to the
// secondary network when an interstitial is wanted and none of its own has loaded.
//
// The no-ads flag ("RemoveAds" non-zero) is checked at the entry points named below.

#include "engine/core/component.h"
#include "game/monetization/ads_ed.h"
#include "platform/ads/primary_sdk.h"

#include <memory>
#include <string>

namespace VelornMonetization {

class GoogleAdController : public eng::Component {
    ENG_COMPONENT(GoogleAdController)
public:
    /// The first controller that was enabled.
    static inline eng::Ref<GoogleAdController> Instance;

    // The network's public sample units, used for every request while `enableTestAds` is set.
    static constexpr const char* kSampleBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kSampleInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kSampleRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
    /// Real seconds before a new interstitial chain after a show request found none loaded.
    static constexpr double kInterstitialRetrySeconds = 5.0;

    // --- fields, in declared order ---
private:
    std::shared_ptr<AdsEd> adsEd;

public:
    std::string bannerId1, bannerId2, bannerId3;
    std::shared_ptr<PrimaryAds::BannerView> bannerView1, bannerView2, bannerView3;
    bool isBannerView1Loaded = false, isBannerView2Loaded = false, isBannerView3Loaded = false;
    std::string rectId1, rectId2, rectId3;
    std::shared_ptr<PrimaryAds::BannerView> rectView1, rectView2, rectView3;
    bool isRectView1Loaded = false, isRectView2Loaded = false, isRectView3Loaded = false;
    std::string intersitialId1, intersitialId2, intersitialId3;
    std::shared_ptr<PrimaryAds::InterstitialAd> interstitialAd1, interstitialAd2, interstitialAd3;
    bool isInterstitial1Loaded = false, isInterstitial2Loaded = false, isInterstitial3Loaded = false;
    std::string rewardedId;
    std::shared_ptr<PrimaryAds::RewardedAd> rewardedAd;
    bool enableTestAds = false;
    /// A medium rectangle is wanted on screen: from `RequestRectAd` until `HideAdmobRect`.
    bool show = false;
    /// Set to 0 whenever an interstitial tier has loaded; nothing reads it.
    int interstitialAdCounter = 0;
    int interstitialAdMaxCount = 5;

    void reflect(eng::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void RequestBannerAd(const std::string& bannerPosition = "topright",
                         const std::string& adType = "banner");
    void RequestBannerAd2(const std::string& bannerPosition = "topright",
                          const std::string& adType = "banner");
    void RequestBannerAd3(const std::string& bannerPosition = "topright",
                          const std::string& adType = "banner");
    void HideAdmobBanner();
    void ShowAdmobBanner();
    void RequestRectAd(const std::string& rectPosition = "bottomleft");
    void RequestRectAd2(const std::string& rectPosition = "bottomleft");
    void RequestRectAd3(const std::string& rectPosition = "bottomleft");
    void HideAdmobRect();
    void ShowAdmobRect();
    void RequestInterstitialAd();
    void RequestInterstitialAd2();
    void RequestInterstitialAd3();
    void ShowInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowAdmobRewardedAd();
    bool IsAdmobRewardedReady() const;
    /// The screen position a position text names; any unknown text is the top edge, centred.
    static ads::ScreenPosition GetPos(const std::string& adPos);
    static PrimaryAds::AdRequest CreateAdRequest();

    /// The configuration this controller loaded; null if none was found.
    const AdsEd* configuration() const { return adsEd.get(); }

private:
    /// This controller's own fields of one tier of banner views (banners or medium
    /// rectangles), by reference: what is written through them is written to the fields.
    struct ViewTierFields {
        std::string& unit;
        std::shared_ptr<PrimaryAds::BannerView>& view;
        bool& loaded;
    };
    /// The same for one tier of interstitials.
    struct InterstitialTierFields {
        std::string& unit;
        std::shared_ptr<PrimaryAds::InterstitialAd>& ad;
        bool& loaded;
    };
    ViewTierFields bannerTier(int tier);
    ViewTierFields rectTier(int tier);
    InterstitialTierFields interstitialTier(int tier);
    std::string unitFor(const std::string& tierUnit, const char* sampleUnit) const;
    static bool adsRemoved();

    void requestBannerTier(int tier, const std::string& bannerPosition, const std::string& adType);
    void requestRectTier(int tier, const std::string& rectPosition);
    void requestInterstitialTier(int tier);
    eng::Sequence RequestInterstitialAgain(double seconds);
};

}  // namespace VelornMonetization

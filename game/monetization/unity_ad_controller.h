#pragma once
// The secondary ad network's controller: initialises the SDK with a game identifier and the
// test switch, sets the network's privacy metadata, loads and shows an interstitial and a
// rewarded placement, and can load, show and hide a banner placement. The facade uses it as
// the fallback network; when its rewarded video was watched to the end it has the facade
// grant the reward. It never checks the no-ads flag: its callers do.
//
// It is the SDK's initialisation, load and show listener; the SDK holds it weakly.

#include "engine/core/component.h"
#include "game/monetization/ads_ed.h"
#include "platform/ads/secondary_sdk.h"

#include <memory>
#include <string>

class UnityAdController : public eng::Component,
                          public SecondaryAds::InitializationListener,
                          public SecondaryAds::LoadListener,
                          public SecondaryAds::ShowListener {
    ENG_COMPONENT(UnityAdController)
public:
    /// The first controller created.
    static inline eng::Ref<UnityAdController> Instance;

    // --- fields, in declared order ---
private:
    ads::ScreenPosition _bannerPosition = ads::ScreenPosition::Bottom;

public:
    std::string interstitial;
    std::string rewarded;
    std::string banner;
    std::string _androidGameId;
    /// Only the start-up scene sets it; the configuration has no such field.
    std::string _iOSGameId;
    bool _testMode = false;

private:
    std::string _gameId;
    std::shared_ptr<AdsEd> adsEd;

public:
    void reflect(eng::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    void LoadUnityInterstitial();
    void LoadUnityRewarded();
    void UnityInterstitial();
    void UnityRewarded();
    void LoadAd();
    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();
    void InitializeAds();

    /// The identifier the SDK was initialised with.
    const std::string& gameId() const { return _gameId; }

    // SDK notifications.
    void OnInitializationComplete() override;
    void OnInitializationFailed(SecondaryAds::InitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, SecondaryAds::LoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placement, SecondaryAds::ShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, SecondaryAds::ShowCompletionState state) override;

private:
    template <typename Listener>
    std::weak_ptr<Listener> as();
};

#pragma once
// The ad facade: the one entry point through which game and menu code ask for ads, reached
// through `MyPkgManager::Instance`. It lives on the start-up scene's persistent object with
// the two network controllers and survives every scene load. It drives the start-up scene
// (brings up the ad services, then loads the next scene in build order), gates every show
// and hide on network reachability, forwards to the primary or the secondary controller,
// chooses the network for rewarded videos, shows a loading panel for one second before each
// interstitial, relays rewards to its listeners, switches ads off for good (`RemoveAds`) and
// opens the game's store page (`Rateus`). It also builds the level analytics events.
//
// A missing controller makes the operations that need it do nothing; errors raised by the
// controllers are swallowed. The only log line of the facade is "2A" after a banner request.

#include "engine/core/component.h"
#include "game/monetization/listener_list.h"

#include <string>

class UnityAdController;

namespace VelornMonetization {

class GoogleAdController;

class MyPkgManager : public eng::Component {
    ENG_COMPONENT(MyPkgManager)
public:
    // Listener types.
    using IsAdmobRewardedLoad = ListenerList<>;
    using IsAdmobRewardedEarned = ListenerList<>;
    /// Argument `networkId`: "admob" or "unity", the network that delivered the reward.
    using GiveReward = ListenerList<std::string>;

    // --- scene fields, in declared order ---
    /// Shown for one second before an interstitial; inactive at all other times.
    eng::Ref<eng::GameObject> loadingAds;
    /// A primary banner tier has loaded (true) or failed (false). Nothing decides on it.
    bool isAdmobBannerLoaded = false;
    /// The same for the medium rectangle.
    bool isAdmobRectLoaded = false;

private:
    /// From a primary rewarded ad's load until a primary rewarded ad is shown.
    bool isAdmobRewardedLoaded = false;
    eng::Ref<GoogleAdController> admobAds;
    eng::Ref<UnityAdController> unityAds;

public:
    // --- statics, in declared order ---
    static inline eng::Ref<MyPkgManager> Instance;
    /// Raised by the primary controller when a rewarded ad has loaded.
    static inline IsAdmobRewardedLoad isAdmobRewardedLoad;
    /// Raised by the primary controller when the user has earned a rewarded ad's reward.
    static inline IsAdmobRewardedEarned isAdmobRewardedEarned;
    /// Raised by the facade when a reward is to be granted.
    static inline GiveReward GiveEarnedReward;

    void reflect(eng::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsInternetAvailable() const;
    void ShowAdmobBanner();
    void HideAdmobBanner();
    void ShowAdmobRect();
    void HideAdmobRect();
    void ShowAdmobInterstitial();
    void ShowUnityInterstitial();
    void ShowAdmobRewardedVideo(std::string str = "doublecoin");
    void ShowUnityRewardedVideo(std::string str = "doublecoin");
    void ShowRewardedAdmobElseUnity(std::string str = "doublecoin");
    void ShowRewardedUnityElseAdmob(std::string str = "doublecoin");
    bool CheckIfAdmobRewardedReady() const;
    /// Listener on `isAdmobRewardedLoad`.
    void IsAdmobRewardedLoaded();
    /// Listener on `isAdmobRewardedEarned`.
    void AdmobRewardedComplete();
    /// Called by the secondary controller when its rewarded video was watched to the end.
    void UnityRewardedComplete();
    void RemoveAds();
    void Rateus();

    // Level analytics events.
    void levelstrt(int value);
    void levelComplete(int value);
    void levelFailed(int value);

    /// The controllers taken at start-up (tests).
    GoogleAdController* primary() const;
    UnityAdController* secondary() const;

    /// The store page `Rateus` opens: this prefix and the application identifier.
    static constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
    /// The loading panel's time before an interstitial, in scaled seconds.
    static constexpr double kLoadingPanelSeconds = 1.0;
    /// Real seconds after enabling before the facade listens to the primary network.
    static constexpr double kListenerHookUpSeconds = 0.1;

private:
    eng::Sequence listenerHookUp();
    eng::Sequence interstitialWithLoadingPanel();
    void levelEnd(int value, const char* outcome, const char* parameterSuffix, const char* result);
};

}  // namespace VelornMonetization

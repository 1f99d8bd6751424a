/*
 * Connects one component to the secondary ad SDK. Awake settles the placement names and
 * identifiers, OnEnable then initialises the SDK with them, and later load and show calls pass the
 * component itself as listener. Results come back through the On... methods, most of which only
 * log; OnShowComplete is the one that acts, by reloading a placement or passing a reward to the
 * facade. Loading is not started by initialisation: a caller has to ask for it.
 */
#include "game/monetization/unity_ad_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/monetization/my_pkg_manager.h"

void UnityAdController::reflect(eng::Fields& f) {
    f.field("interstitial", interstitial)
        .field("rewarded", rewarded)
        .field("banner", banner)
        .field("_androidGameId", _androidGameId)
        .field("_iOSGameId", _iOSGameId)
        .field("_testMode", _testMode)
        .field("_gameId", _gameId);
    f.op("LoadAd", &UnityAdController::LoadAd)
        .op("ShowBannerAd", &UnityAdController::ShowBannerAd)
        .op("HideBannerAd", &UnityAdController::HideBannerAd);
}

// Gives the SDK a weak pointer to one listener base of this object. It goes through
// shared_from_this, so the component must already be owned by a shared pointer when this is
// called.
template <typename Listener>
std::weak_ptr<Listener> UnityAdController::as() {
    return std::dynamic_pointer_cast<Listener>(shared_from_this());
}

// --- creation and initialisation ---------------------------------------------------------------

void UnityAdController::Awake() {
    // A later controller does not replace the first, nor remove itself.
    if (!Instance) Instance = this;
    // The configuration wins over the scene: when it loads, the five values below replace whatever
    // the scene had set. This has to happen before InitializeAds reads the identifier and the test
    // switch.
    adsEd = loadAdsEd();
    if (!adsEd) return;  // the values set in the start-up scene stay in force
    interstitial = adsEd->unityInterstitial;
    rewarded = adsEd->unityRewarded;
    banner = adsEd->unityBanner;
    _androidGameId = adsEd->unityID;
    _testMode = adsEd->isTest;
}

void UnityAdController::OnEnable() { InitializeAds(); }

void UnityAdController::InitializeAds() {
    // Any platform name other than exactly "iOS" takes the Android identifier. The choice is made
    // afresh each time the component is enabled.
    _gameId = eng::Application::platform() == "iOS" ? _iOSGameId : _androidGameId;
    SecondaryAds::initialize(_gameId, _testMode, as<SecondaryAds::InitializationListener>());
    SecondaryAds::Banner::setPosition(_bannerPosition);
}

void UnityAdController::OnInitializationComplete() {
    eng::log("Unity Ads initialization complete.");
    SecondaryAds::setMetaData("privacy", "mode", "mixed");
}

void UnityAdController::OnInitializationFailed(SecondaryAds::InitializationError error,
                                               const std::string& message) {
    eng::log("Unity Ads Initialization Failed: {} - {}", SecondaryAds::errorName(error), message);
}

// --- placements --------------------------------------------------------------------------------

void UnityAdController::LoadUnityInterstitial() {
    SecondaryAds::load(interstitial, as<SecondaryAds::LoadListener>());
}

void UnityAdController::LoadUnityRewarded() {
    SecondaryAds::load(rewarded, as<SecondaryAds::LoadListener>());
}

// Shows the placement without checking that it has loaded; no readiness state is kept here, and a
// failure the SDK reports ends up in OnShowFailure.
void UnityAdController::UnityInterstitial() {
    eng::log("Showing Ad: {}", interstitial);
    SecondaryAds::show(interstitial, as<SecondaryAds::ShowListener>());
}

void UnityAdController::UnityRewarded() { SecondaryAds::show(rewarded, as<SecondaryAds::ShowListener>()); }

// Requests all three placements in one go. The interstitial and the rewarded video report to this
// object, the banner to its own callbacks.
void UnityAdController::LoadAd() {
    eng::log("Loading Ad: {}", interstitial);
    eng::log("Loading Ad: {}", rewarded);
    LoadUnityInterstitial();
    LoadUnityRewarded();
    LoadBanner();
}

void UnityAdController::OnAdLoaded(const std::string&) {}

void UnityAdController::OnAdFailedToLoad(const std::string& placement, SecondaryAds::LoadError error,
                                         const std::string& message) {
    eng::log("Error loading Ad Unit: {} - {} - {}", placement, SecondaryAds::errorName(error), message);
}

void UnityAdController::OnShowFailure(const std::string& placement, SecondaryAds::ShowError error,
                                      const std::string& message) {
    eng::log("Error showing Ad Unit {}: {} - {}", placement, SecondaryAds::errorName(error), message);
}

void UnityAdController::OnShowStart(const std::string&) {}

void UnityAdController::OnShowClick(const std::string&) {}

void UnityAdController::OnShowComplete(const std::string& placement,
                                       SecondaryAds::ShowCompletionState state) {
    // The interstitial placement is loaded again once shown, so the fallback works more than
    // once a run; it grants nothing.
    if (placement == interstitial && placement != rewarded) {
        LoadUnityInterstitial();
        return;
    }
    // A reward needs both the rewarded placement and the Completed state; any other ending leaves
    // without granting anything.
    if (placement != rewarded || state != SecondaryAds::ShowCompletionState::Completed) return;
    eng::log("Unity Ads Rewarded Ad Completed");
    // Without a facade the reward is dropped, but the next video is still requested.
    if (auto* facade = VelornMonetization::MyPkgManager::Instance.get()) facade->UnityRewardedComplete();
    SecondaryAds::load(rewarded, as<SecondaryAds::LoadListener>());
}

// --- banner placement --------------------------------------------------------------------------

void UnityAdController::LoadBanner() {
    // The callbacks capture nothing, so they stay valid even if this controller is destroyed
    // before the banner answers.
    SecondaryAds::Banner::load(
        banner, [] { eng::log("Banner loaded"); },
        [](const std::string& message) { eng::log("Banner Error: {}", message); });
}

void UnityAdController::ShowBannerAd() {
    SecondaryAds::Banner::show(
        banner, [] {}, [] {}, [] {});
}

void UnityAdController::HideBannerAd() { SecondaryAds::Banner::hide(false); }

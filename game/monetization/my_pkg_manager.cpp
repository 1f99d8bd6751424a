/*
 * Stands between the game and the two ad controllers: it passes on show and hide requests when a
 * network is reachable, relays earned rewards and logs level events. Waking claims the single
 * instance and routes game requests to it; starting fetches the controllers and moves on to the
 * next scene. Rewarded videos report back through static listener lists, which the facade joins a
 * little after being enabled. Controller errors are dropped, so an ad problem does not stop the
 * game.
 */
#include "game/monetization/my_pkg_manager.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/analytics/firebase_analytics.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/google_ad_controller.h"
#include "game/monetization/unity_ad_controller.h"
#include "game/state/my_global_values.h"
#include "game/state/pref_keys.h"

#include <fmt/format.h>

namespace VelornMonetization {

namespace {

/// Runs `step`, dropping any error it raises: the facade swallows the controllers' errors,
/// and a missing controller makes the step do nothing.
template <typename Step>
void swallow(Step&& step) {
    // An error ends the whole step, so the calls after the failing one are skipped. Only errors
    // derived from `std::exception` are caught.
    try {
        step();
    } catch (const std::exception&) {}
}

/// The requests of game and menu code reach the live facade.
void routeRequestsToFacade() {
    // The route captures no facade but looks it up at each request, so it may stay set after the
    // facade is destroyed; requests then do nothing.
    AdRequests::setRoute([](AdRequests::Kind kind) {
        MyPkgManager* facade = MyPkgManager::Instance.get();
        if (!facade) return;
        switch (kind) {
            case AdRequests::Kind::ShowAdmobBanner: facade->ShowAdmobBanner(); break;
            case AdRequests::Kind::ShowAdmobRect: facade->ShowAdmobRect(); break;
            case AdRequests::Kind::HideAdmobRect: facade->HideAdmobRect(); break;
            case AdRequests::Kind::ShowAdmobInterstitial: facade->ShowAdmobInterstitial(); break;
        }
    });
}

}  // namespace

void MyPkgManager::reflect(eng::Fields& f) {
    f.field("loadingAds", loadingAds)
        .field("isAdmobBannerLoaded", isAdmobBannerLoaded)
        .field("isAdmobRectLoaded", isAdmobRectLoaded)
        .field("isAdmobRewardedLoaded", isAdmobRewardedLoaded);
    // The operation `IsAdmobRewardedLoaded` and the field `isAdmobRewardedLoaded` differ only in
    // their first letter: calling the first sets the second to true.
    f.op("ShowAdmobBanner", &MyPkgManager::ShowAdmobBanner)
        .op("HideAdmobBanner", &MyPkgManager::HideAdmobBanner)
        .op("ShowAdmobRect", &MyPkgManager::ShowAdmobRect)
        .op("HideAdmobRect", &MyPkgManager::HideAdmobRect)
        .op("ShowAdmobInterstitial", &MyPkgManager::ShowAdmobInterstitial)
        .op("ShowUnityInterstitial", &MyPkgManager::ShowUnityInterstitial)
        .op("ShowAdmobRewardedVideo", &MyPkgManager::ShowAdmobRewardedVideo)
        .op("ShowUnityRewardedVideo", &MyPkgManager::ShowUnityRewardedVideo)
        .op("ShowRewardedAdmobElseUnity", &MyPkgManager::ShowRewardedAdmobElseUnity)
        .op("ShowRewardedUnityElseAdmob", &MyPkgManager::ShowRewardedUnityElseAdmob)
        .op("IsAdmobRewardedLoaded", &MyPkgManager::IsAdmobRewardedLoaded)
        .op("AdmobRewardedComplete", &MyPkgManager::AdmobRewardedComplete)
        .op("UnityRewardedComplete", &MyPkgManager::UnityRewardedComplete)
        .op("RemoveAds", &MyPkgManager::RemoveAds)
        .op("Rateus", &MyPkgManager::Rateus);
}

// --- singleton and start-up ------------------------------------------------------------------

void MyPkgManager::Awake() {
    // The second test lets the registered facade itself pass. A duplicate returns before it can
    // take over `Instance` or the request route.
    if (Instance && Instance.get() != this) {
        // A second facade (the start-up scene loaded again) takes no part.
        eng::Engine::current().destroy(*this);
        return;
    }
    Instance = this;
    // Needed because `Start` loads another scene, and the facade has to outlive the one it was
    // created in.
    eng::Engine::current().dontDestroyOnLoad(gameObject());
    routeRequestsToFacade();
}

void MyPkgManager::Start() {
    swallow([&] {
        // Read here and not in `Awake`, because the primary controller sets its `Instance` only
        // when it is enabled.
        admobAds = GoogleAdController::Instance.get();
        unityAds = UnityAdController::Instance.get();
        unityAds->LoadUnityInterstitial();
        unityAds->LoadUnityRewarded();
    });
    eng::Engine& engine = eng::Engine::current();
    const eng::Scene* active = engine.activeScene();
    // Outside the guarded step, so the game moves on even if a controller is missing. From the
    // scene with build index 0 this loads 1, which is also the choice when no scene is active.
    engine.loadScene(active ? active->buildIndex + 1 : 1);
}

void MyPkgManager::OnEnable() {
    swallow([&] { startSequence(listenerHookUp()); });
}

eng::Sequence MyPkgManager::listenerHookUp() {
    co_await eng::waitRealtime(kListenerHookUpSeconds);
    // `add` does not look for duplicates, so each hook-up needs its removal in `OnDisable`; a pair
    // left behind would make one video report its reward twice after the next enabling.
    isAdmobRewardedLoad.add(*this, &MyPkgManager::IsAdmobRewardedLoaded);
    isAdmobRewardedEarned.add(*this, &MyPkgManager::AdmobRewardedComplete);
}

void MyPkgManager::OnDisable() {
    swallow([&] {
        // Removing a pair that is not in the list does nothing, so disabling before the delayed
        // hook-up is harmless here.
        isAdmobRewardedLoad.remove(*this, &MyPkgManager::IsAdmobRewardedLoaded);
        isAdmobRewardedEarned.remove(*this, &MyPkgManager::AdmobRewardedComplete);
    });
}

GoogleAdController* MyPkgManager::primary() const { return admobAds.get(); }

UnityAdController* MyPkgManager::secondary() const { return unityAds.get(); }

// --- reachability-gated operations --------------------------------------------------------

bool MyPkgManager::IsInternetAvailable() const {
    // Any result other than these two counts as offline.
    const auto reach = eng::Application::internetReachability();
    return reach == eng::NetworkReachability::ReachableViaCarrierDataNetwork ||
           reach == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void MyPkgManager::ShowAdmobBanner() {
    if (!IsInternetAvailable()) return;
    swallow([&] {
        // Requests a fresh banner instead of showing the present one; the controller shows it on
        // loading and refuses the request when ads are removed.
        admobAds->RequestBannerAd("topright", "banner");
        eng::log("2A");
    });
}

void MyPkgManager::HideAdmobBanner() {
    if (!IsInternetAvailable()) return;
    swallow([&] { admobAds->HideAdmobBanner(); });
}

void MyPkgManager::ShowAdmobRect() {
    if (!IsInternetAvailable()) return;
    swallow([&] { admobAds->RequestRectAd("bottomleft"); });
}

void MyPkgManager::HideAdmobRect() {
    if (!IsInternetAvailable()) return;
    swallow([&] { admobAds->HideAdmobRect(); });
}

void MyPkgManager::ShowAdmobInterstitial() {
    if (!IsInternetAvailable()) return;
    // Only starts the sequence and returns; the ad comes after the loading panel's wait.
    swallow([&] { startSequence(interstitialWithLoadingPanel()); });
}

eng::Sequence MyPkgManager::interstitialWithLoadingPanel() {
    if (loadingAds) loadingAds->setActive(true);
    co_await eng::waitSeconds(kLoadingPanelSeconds);
    // Guarded again because the guard in `ShowAdmobInterstitial` has already ended when the
    // sequence resumes; an error escaping here would skip the line that takes the panel down.
    swallow([&] { admobAds->ShowInterstitialAd(); });
    // The panel comes down whatever the controller did, so it never stays over the game.
    if (loadingAds) loadingAds->setActive(false);
}

// Also called by the primary controller when an interstitial is wanted and none of its tiers has
// loaded.
void MyPkgManager::ShowUnityInterstitial() {
    if (!IsInternetAvailable()) return;
    swallow([&] { unityAds->UnityInterstitial(); });
}

void MyPkgManager::ShowAdmobRewardedVideo(std::string str) {
    // Stored before the network test, so the reward type changes even when no video can be shown.
    MyGlobalValues::rewardType = std::move(str);
    if (!IsInternetAvailable()) return;
    swallow([&] { admobAds->ShowAdmobRewardedAd(); });
    // The loaded video is treated as used up. The flag becomes true again when the next one,
    // requested on closing, reports that it has loaded.
    isAdmobRewardedLoaded = false;
}

void MyPkgManager::ShowUnityRewardedVideo(std::string str) {
    MyGlobalValues::rewardType = std::move(str);
    if (!IsInternetAvailable()) return;
    swallow([&] { unityAds->UnityRewarded(); });
}

void MyPkgManager::ShowRewardedAdmobElseUnity(std::string str) {
    MyGlobalValues::rewardType = str;
    if (!IsInternetAvailable()) return;
    swallow([&] {
        // The choice rests on the flag set by the load event. `str` is copied and not moved,
        // because the chosen method takes it and stores it again.
        if (CheckIfAdmobRewardedReady())
            ShowAdmobRewardedVideo(str);
        else
            ShowUnityRewardedVideo(str);
    });
}

void MyPkgManager::ShowRewardedUnityElseAdmob(std::string str) {
    MyGlobalValues::rewardType = str;
    if (!IsInternetAvailable()) return;
    swallow([&] {
        // The secondary network is chosen when its controller exists, without asking whether a
        // video is ready; the primary is considered only when there is no such controller.
        if (unityAds)
            ShowUnityRewardedVideo(str);
        else if (CheckIfAdmobRewardedReady())
            ShowAdmobRewardedVideo(str);
    });
}

bool MyPkgManager::CheckIfAdmobRewardedReady() const {
    return IsInternetAvailable() && isAdmobRewardedLoaded;
}

// --- reward relay --------------------------------------------------------------------------

void MyPkgManager::IsAdmobRewardedLoaded() { isAdmobRewardedLoaded = true; }

// The text tells listeners which network paid out; what to give is in
// `MyGlobalValues::rewardType`, stored when the video was requested.
void MyPkgManager::AdmobRewardedComplete() { GiveEarnedReward.raise("admob"); }

void MyPkgManager::UnityRewardedComplete() { GiveEarnedReward.raise("unity"); }

// --- no ads and store page -----------------------------------------------------------------

void MyPkgManager::RemoveAds() {
    // Written before the hiding, so that requests made from now on already meet the flag in the
    // primary controller.
    eng::Prefs::setInt(PrefKeys::RemoveAds, 1);
    HideAdmobBanner();
    HideAdmobRect();
}

void MyPkgManager::Rateus() { eng::Application::openURL(kStorePagePrefix + eng::Application::identifier()); }

// --- level analytics -----------------------------------------------------------------------

void MyPkgManager::levelstrt(int value) {
    // Stores the number after the passed one: `levelstrt(3)` stores 4 and logs
    // "GameplayLevel_4Started" with "RacingMode4_started".
    eng::Prefs::setInt(PrefKeys::Level, value + 1);
    const int n = eng::Prefs::getInt(PrefKeys::Level);
    FirebaseAnalytics::Event(fmt::format("GameplayLevel_{}Started", n),
                             fmt::format("RacingMode{}_started", n), "Started");
}

// The event name takes the outcome without an underscore and the parameter takes it with one: 3
// gives "GameplayLevel_4Complete" and "RacingMode4_Complete".
void MyPkgManager::levelComplete(int value) { levelEnd(value, "Complete", "_Complete", "Completed"); }

void MyPkgManager::levelFailed(int value) { levelEnd(value, "Failed", "_Failed", "Failed"); }

void MyPkgManager::levelEnd(int value, const char* outcome, const char* parameterSuffix, const char* result) {
    // Stores the passed value itself, whereas `levelstrt` stores one more; after a start and an
    // end with 3, the preference goes from 4 back to 3.
    eng::Prefs::setInt(PrefKeys::Level, value);
    // Numbered as the start event numbers the same passed value, so one level's start and
    // end events carry the same level number.
    const int n = eng::Prefs::getInt(PrefKeys::Level) + 1;
    FirebaseAnalytics::Event(fmt::format("GameplayLevel_{}{}", n, outcome),
                             fmt::format("RacingMode{}{}", n, parameterSuffix), result);
}

}  // namespace VelornMonetization

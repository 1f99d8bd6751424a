/*
 * Runs one ad network's banners, rectangles, interstitials and rewarded videos from load events.
 * Waking loads the configuration, enabling copies its unit identifiers, and starting initialises
 * the SDK and then makes the first requests. Banners, rectangles and interstitials share one
 * pattern: a request fills the slot of one tier, and its handlers either mark that slot loaded or
 * request the next tier. Handlers hold the controller weakly and find the slot again by tier
 * number, because they can run after the controller is gone.
 */
#include "game/monetization/google_ad_controller.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/monetization/my_pkg_manager.h"
#include "game/state/pref_keys.h"

namespace VelornMonetization {

namespace {

/// How C# prints a bool, which the log lines carry.
const char* text(bool b) { return b ? "True" : "False"; }

// Looked up afresh at each use and null when there is no live facade, so callers test the result.
MyPkgManager* facade() { return MyPkgManager::Instance.get(); }

}  // namespace

// Lists the plain values only; the ad objects and the loaded configuration are created at run time
// and are left out.
void GoogleAdController::reflect(eng::Fields& f) {
    f.field("bannerId1", bannerId1).field("bannerId2", bannerId2).field("bannerId3", bannerId3);
    f.field("isBannerView1Loaded", isBannerView1Loaded)
        .field("isBannerView2Loaded", isBannerView2Loaded)
        .field("isBannerView3Loaded", isBannerView3Loaded);
    f.field("rectId1", rectId1).field("rectId2", rectId2).field("rectId3", rectId3);
    f.field("isRectView1Loaded", isRectView1Loaded)
        .field("isRectView2Loaded", isRectView2Loaded)
        .field("isRectView3Loaded", isRectView3Loaded);
    f.field("intersitialId1", intersitialId1)
        .field("intersitialId2", intersitialId2)
        .field("intersitialId3", intersitialId3);
    f.field("isInterstitial1Loaded", isInterstitial1Loaded)
        .field("isInterstitial2Loaded", isInterstitial2Loaded)
        .field("isInterstitial3Loaded", isInterstitial3Loaded);
    f.field("rewardedId", rewardedId).field("enableTestAds", enableTestAds).field("show", show);
    f.field("interstitialAdCounter", interstitialAdCounter)
        .field("interstitialAdMaxCount", interstitialAdMaxCount);
}

// --- creation and start ------------------------------------------------------------------------

void GoogleAdController::Awake() { adsEd = loadAdsEd(); }

void GoogleAdController::OnEnable() {
    // The first controller keeps the handle while it lives; a later one still takes its own
    // settings from the lines below.
    if (!Instance) Instance = this;
    if (!adsEd) return;  // the units set in the start-up scene stay in force
    // Test mode leaves the unit fields as they were, since `unitFor` does not use them while
    // `enableTestAds` is set.
    if (adsEd->isTest) {
        enableTestAds = true;
        return;
    }
    // High goes to tier 1, Mid to tier 2 and Low to tier 3, which is the order in which the tiers
    // are tried.
    bannerId1 = adsEd->bannerHigh;
    bannerId2 = adsEd->bannerMid;
    bannerId3 = adsEd->bannerLow;
    rectId1 = adsEd->bigBannerHigh;
    rectId2 = adsEd->bigBannerMid;
    rectId3 = adsEd->bigBannerLow;
    intersitialId1 = adsEd->interstitialHigh;
    intersitialId2 = adsEd->interstitialMid;
    intersitialId3 = adsEd->interstitialLow;
    rewardedId = adsEd->rewarded;
    // A configuration without test mode also overrides a test switch that was set in the scene.
    enableTestAds = false;
}

void GoogleAdController::Start() {
    eng::Ref<GoogleAdController> self(this);
    // The status is not looked at: the requests follow whatever the initialisation reports.
    PrimaryAds::initialize([self](const PrimaryAds::InitializationStatus&) {
        // Requests start from the next frame update, on the main thread.
        PrimaryAds::runOnMainThread([self] {
            // Tested here, after the hop to the main thread, because the controller may be
            // destroyed while the call is waiting.
            if (!self) return;
            // With ads removed, the banner and interstitial requests return at once; the rewarded
            // video, which the player asks for, is still requested.
            self->RequestBannerAd("topright", "banner");
            self->RequestInterstitialAd();
            self->RequestAndLoadRewardedAd();
        });
    });
}

// --- shared helpers ----------------------------------------------------------------------------

bool GoogleAdController::adsRemoved() { return eng::Prefs::getInt(PrefKeys::RemoveAds) != 0; }

std::string GoogleAdController::unitFor(const std::string& tierUnit, const char* sampleUnit) const {
    return enableTestAds ? std::string(sampleUnit) : tierUnit;
}

// The result holds references to this controller's fields, so it must not outlive the controller.
// Any tier other than 1 or 2 means the third.
GoogleAdController::ViewTierFields GoogleAdController::bannerTier(int tier) {
    if (tier == 1) return {bannerId1, bannerView1, isBannerView1Loaded};
    if (tier == 2) return {bannerId2, bannerView2, isBannerView2Loaded};
    return {bannerId3, bannerView3, isBannerView3Loaded};
}

GoogleAdController::ViewTierFields GoogleAdController::rectTier(int tier) {
    if (tier == 1) return {rectId1, rectView1, isRectView1Loaded};
    if (tier == 2) return {rectId2, rectView2, isRectView2Loaded};
    return {rectId3, rectView3, isRectView3Loaded};
}

GoogleAdController::InterstitialTierFields GoogleAdController::interstitialTier(int tier) {
    if (tier == 1) return {intersitialId1, interstitialAd1, isInterstitial1Loaded};
    if (tier == 2) return {intersitialId2, interstitialAd2, isInterstitial2Loaded};
    return {intersitialId3, interstitialAd3, isInterstitial3Loaded};
}

ads::ScreenPosition GoogleAdController::GetPos(const std::string& adPos) {
    using P = ads::ScreenPosition;
    if (adPos == "center") return P::Center;
    if (adPos == "bottomright") return P::BottomRight;
    if (adPos == "bottom") return P::Bottom;
    if (adPos == "bottomleft") return P::BottomLeft;
    if (adPos == "topleft") return P::TopLeft;
    if (adPos == "topright") return P::TopRight;
    return P::Top;
}

PrimaryAds::AdRequest GoogleAdController::CreateAdRequest() { return PrimaryAds::AdRequest{}; }

// --- banners -----------------------------------------------------------------------------------

void GoogleAdController::RequestBannerAd(const std::string& bannerPosition, const std::string& adType) {
    // The no-ads flag is tested at the head of the chain; tiers 2 and 3 are normally reached from
    // a failed load.
    if (adsRemoved()) return;
    requestBannerTier(1, bannerPosition, adType);
}

void GoogleAdController::RequestBannerAd2(const std::string& bannerPosition, const std::string& adType) {
    requestBannerTier(2, bannerPosition, adType);
}

void GoogleAdController::RequestBannerAd3(const std::string& bannerPosition, const std::string& adType) {
    requestBannerTier(3, bannerPosition, adType);
}

void GoogleAdController::requestBannerTier(int tier, const std::string& bannerPosition,
                                           const std::string& adType) {
    ViewTierFields t = bannerTier(tier);
    // The old view is destroyed explicitly before its pointer is replaced, so that a repeated
    // request does not rely on the last reference going away.
    if (t.view) t.view->destroy();
    // Any type text other than "banner" gives the smart banner size.
    const PrimaryAds::AdSize size =
        adType == "banner" ? PrimaryAds::AdSize::banner() : PrimaryAds::AdSize::smartBanner();
    t.view = PrimaryAds::BannerView::create(unitFor(t.unit, kSampleBannerUnit), size, GetPos(bannerPosition));

    // The handlers are attached before `load`, so a result cannot arrive unheard. They capture the
    // tier number and not `t`, whose references would dangle if the controller were destroyed.
    eng::Ref<GoogleAdController> self(this);
    t.view->onLoaded.subscribe([self, tier] {
        if (!self) return;
        // One flag serves the three tiers and holds the latest result: if tier 1 fails and tier 2
        // then loads, it goes to false and back to true.
        if (auto* m = facade()) m->isAdmobBannerLoaded = true;
        ViewTierFields loaded = self->bannerTier(tier);
        loaded.loaded = true;
        // A banner appears as soon as it has loaded; no separate show call is needed.
        loaded.view->show();
    });
    t.view->onFailedToLoad.subscribe([self, tier](const PrimaryAds::LoadAdError&) {
        if (!self) return;
        if (auto* m = facade()) m->isAdmobBannerLoaded = false;
        self->bannerTier(tier).loaded = false;
        // Lower tiers are always a standard banner at the top-right corner.
        if (tier == 1) self->RequestBannerAd2("topright", "banner");
        // `tier` is fixed for this handler, so one failure requests at most one further tier: 1
        // leads to 2, 2 leads to 3, and a failure of 3 ends the chain.
        if (tier == 2) self->RequestBannerAd3("topright", "banner");
    });
    t.view->load(CreateAdRequest());
}

void GoogleAdController::HideAdmobBanner() {
    // Goes through the three slots because more than one may hold a view. The loaded flags stay
    // set, so `ShowAdmobBanner` can bring a hidden banner back without a new request.
    for (int tier = 1; tier <= 3; ++tier)
        if (auto& view = bannerTier(tier).view) view->hide();
}

void GoogleAdController::ShowAdmobBanner() {
    if (adsRemoved()) return;
    // Shows the best loaded tier and stops: with tier 1 failed and tiers 2 and 3 loaded, only tier
    // 2 is shown. With none loaded, nothing happens.
    for (int tier = 1; tier <= 3; ++tier) {
        ViewTierFields t = bannerTier(tier);
        if (t.loaded) {
            t.view->show();
            return;
        }
    }
}

// --- medium rectangles -------------------------------------------------------------------------

void GoogleAdController::RequestRectAd(const std::string& rectPosition) {
    // Set before the request because both load handlers read it to learn whether the rectangle is
    // still wanted.
    show = true;
    eng::log("SHOW{}", text(show));
    if (adsRemoved()) return;
    requestRectTier(1, rectPosition);
    eng::log("RequestRectAd1{}", text(show));
}

void GoogleAdController::RequestRectAd2(const std::string& rectPosition) {
    requestRectTier(2, rectPosition);
    eng::log("RequestRectAd2{}", text(show));
}

void GoogleAdController::RequestRectAd3(const std::string& rectPosition) {
    requestRectTier(3, rectPosition);
    eng::log("RequestRectAd3{}", text(show));
}

// Works like `requestBannerTier`, with a fixed size and with `show` deciding what happens when the
// result arrives.
void GoogleAdController::requestRectTier(int tier, const std::string& rectPosition) {
    ViewTierFields t = rectTier(tier);
    if (t.view) t.view->destroy();
    t.view = PrimaryAds::BannerView::create(unitFor(t.unit, kSampleBannerUnit),
                                            PrimaryAds::AdSize::mediumRectangle(), GetPos(rectPosition));

    eng::Ref<GoogleAdController> self(this);
    t.view->onLoaded.subscribe([self, tier] {
        if (!self) return;
        if (auto* m = facade()) m->isAdmobRectLoaded = true;
        ViewTierFields loaded = self->rectTier(tier);
        // Marked loaded even when it is no longer wanted, so that `ShowAdmobRect` can use it
        // later.
        loaded.loaded = true;
        // A hide since the request is final: the rectangle stays hidden.
        if (self->show) {
            loaded.view->show();
            eng::log("SHOW-------------{}", tier);
        }
    });
    t.view->onFailedToLoad.subscribe([self, tier](const PrimaryAds::LoadAdError&) {
        if (!self) return;
        if (auto* m = facade()) m->isAdmobRectLoaded = false;
        self->rectTier(tier).loaded = false;
        // A hide also ends the fallback: if tier 1 fails after `HideAdmobRect`, tier 2 is not
        // requested.
        if (!self->show) return;
        // Lower tiers are always requested at the bottom-left corner.
        if (tier == 1) self->RequestRectAd2("bottomleft");
        if (tier == 2) self->RequestRectAd3("bottomleft");
    });
    t.view->load(CreateAdRequest());
}

void GoogleAdController::HideAdmobRect() {
    for (int tier = 1; tier <= 3; ++tier)
        if (auto& view = rectTier(tier).view) view->hide();
    // Hiding the existing views does not stop a load under way; clearing this flag keeps its
    // result off the screen.
    show = false;
    eng::log("HIDE{}", text(show));
}

void GoogleAdController::ShowAdmobRect() {
    // Picks the first loaded tier as `ShowAdmobBanner` does, without making a request.
    for (int tier = 1; tier <= 3; ++tier) {
        ViewTierFields t = rectTier(tier);
        if (t.loaded) {
            t.view->show();
            return;
        }
    }
}

// --- interstitials -----------------------------------------------------------------------------

void GoogleAdController::RequestInterstitialAd() {
    if (adsRemoved()) return;
    requestInterstitialTier(1);
}

void GoogleAdController::RequestInterstitialAd2() { requestInterstitialTier(2); }

void GoogleAdController::RequestInterstitialAd3() { requestInterstitialTier(3); }

// Fills one interstitial slot. Unlike a banner, a loaded interstitial is only marked and waits for
// `ShowInterstitialAd`.
void GoogleAdController::requestInterstitialTier(int tier) {
    InterstitialTierFields t = interstitialTier(tier);
    if (t.ad) t.ad->destroy();
    t.ad = PrimaryAds::InterstitialAd::create(unitFor(t.unit, kSampleInterstitialUnit));

    eng::Ref<GoogleAdController> self(this);
    t.ad->onLoaded.subscribe([self, tier] {
        if (!self) return;
        self->interstitialAdCounter = 0;
        self->interstitialTier(tier).loaded = true;
    });
    t.ad->onFailedToLoad.subscribe([self, tier](const PrimaryAds::LoadAdError&) {
        if (!self) return;
        self->interstitialTier(tier).loaded = false;
        if (tier == 1) self->RequestInterstitialAd2();
        // The chain ends with tier 3; after that, a new one begins with the next call of
        // `RequestInterstitialAd`, such as the delayed retry.
        if (tier == 2) self->RequestInterstitialAd3();
    });
    // Closing any tier starts the chain again at tier 1 (which replaces the closed ad when it
    // was tier 1: the SDK keeps it alive until this handler returns).
    t.ad->onClosed.subscribe([self] {
        if (self) self->RequestInterstitialAd();
    });
    t.ad->load(CreateAdRequest());
}

void GoogleAdController::ShowInterstitialAd() {
    if (adsRemoved()) return;
    // The flags are tested in tier order, so the High unit is preferred whenever it is marked
    // loaded.
    if (isInterstitial1Loaded) {
        interstitialAd1->show();
    } else if (isInterstitial2Loaded) {
        interstitialAd2->show();
    } else if (isInterstitial3Loaded) {
        interstitialAd3->show();
    } else {
        // With no tier loaded, the other network gets this showing, and a new chain is requested 5
        // seconds later for a future one.
        if (auto* m = facade()) m->ShowUnityInterstitial();
        startSequence(RequestInterstitialAgain(kInterstitialRetrySeconds));
    }
}

eng::Sequence GoogleAdController::RequestInterstitialAgain(double seconds) {
    // Real time, so the retry also comes while the game is slowed or stopped.
    co_await eng::waitRealtime(seconds);
    // Goes through the public entry point, so the no-ads flag is read again after the wait.
    RequestInterstitialAd();
}

// --- rewarded videos ---------------------------------------------------------------------------

void GoogleAdController::RequestAndLoadRewardedAd() {
    // The previous ad is dropped without being destroyed; its subscriptions end with it.
    rewardedAd = PrimaryAds::RewardedAd::create(unitFor(rewardedId, kSampleRewardedUnit));

    // Only the close handler needs the controller; the loaded and earned handlers use the facade's
    // static lists. There is a single rewarded unit, so no tiers are involved.
    eng::Ref<GoogleAdController> self(this);
    rewardedAd->onLoaded.subscribe([] {
        // An event with no listener is dropped, not kept for listeners added later.
        if (!MyPkgManager::isAdmobRewardedLoad.empty()) MyPkgManager::isAdmobRewardedLoad.raise();
    });
    // The reward's content is not passed on; listeners learn only that one was earned.
    rewardedAd->onUserEarnedReward.subscribe([](const PrimaryAds::Reward&) {
        if (!MyPkgManager::isAdmobRewardedEarned.empty()) MyPkgManager::isAdmobRewardedEarned.raise();
    });
    rewardedAd->onClosed.subscribe([self] {
        // Closing the video requests the next one, whether or not a reward was earned.
        if (self) self->RequestAndLoadRewardedAd();
    });
    rewardedAd->onFailedToShow.subscribe([](const PrimaryAds::AdError&) {});
    rewardedAd->load(CreateAdRequest());
}

void GoogleAdController::ShowAdmobRewardedAd() {
    // The pointer is null until the first rewarded request.
    if (rewardedAd) rewardedAd->show();
}

// Tests the pointer alone, so it is true from the first request on, also during loading; the
// facade tracks loading through its own flag.
bool GoogleAdController::IsAdmobRewardedReady() const { return rewardedAd != nullptr; }

}  // namespace VelornMonetization

// The ad facade: start-up sequence, single instance, reachability gate, loading panel,
// rewarded-network choice, reward relay and removing ads, against the simulated networks.

#include "ads_world.h"

#include "engine/prefs/prefs.h"
#include "game/monetization/new_behaviour_script.h"

#include <functional>

namespace eng {
// Found by argument-dependent lookup, so it lives in the engine's namespace; this file alone
// defines it.
static void PrintTo(NetworkReachability r, std::ostream* os) { *os << reachabilityName(r); }
}  // namespace eng

namespace {

using namespace ads_testing;
using eng::NetworkReachability;

// One start-up must do all of this without further calls: join the facade to both controllers,
// move on to the menu scene and make the first requests of each network.
TEST(MyPkgManagerStartup, BringsUpBothNetworksAndLoadsTheNextScene) {
    AdsWorld w;
    w.start();
    EXPECT_EQ(w.engine.activeScene()->name, "MainMenu");
    EXPECT_EQ(w.facade().primary(), &w.primary());
    EXPECT_EQ(w.facade().secondary(), &w.secondary());
    // The secondary network preloads both placements; the primary network starts itself.
    const auto secondaryLoads = w.requests("secondary load placement");
    // The comparison is of the whole list, so the interstitial placement must be requested before
    // the rewarded one, and each just once.
    EXPECT_EQ(secondaryLoads, (std::vector<std::string>{"secondary load placement placement-inter",
                                                        "secondary load placement Rewarded-placement"}));
    EXPECT_EQ(w.requests("primary load banner").size(), 1u);
    EXPECT_EQ(w.requests("primary load interstitial inter-1").size(), 1u);
    EXPECT_EQ(w.requests("primary load rewarded rewarded-1").size(), 1u);
    // The facade's object survived the load.
    EXPECT_NE(w.engine.find("/AdServices"), nullptr);
}

// Uses a start-up scene without the secondary controller. Neither the scene change nor the primary
// network's requests may depend on that controller being there.
TEST(MyPkgManagerStartup, WithoutASecondaryControllerTheFrontEndStillLoadsAndThePrimaryNetworkStarts) {
    AdsWorld w("none", "startup_without_secondary.json");
    w.start();
    EXPECT_EQ(w.engine.activeScene()->name, "MainMenu");
    EXPECT_EQ(w.requests("secondary").size(), 0u);
    EXPECT_EQ(w.requests("primary load interstitial inter-1").size(), 1u);
}

TEST(MyPkgManagerStartup, ASecondFacadeRemovesItselfAndTheFirstKeepsItsListeners) {
    AdsWorld w;
    w.start();
    MyPkgManager* first = &w.facade();
    ASSERT_EQ(MyPkgManager::isAdmobRewardedLoad.size(), 1u);
    // Loading the start-up scene again brings a second facade into being while the first is still
    // alive.
    w.engine.loadScene(0);
    w.seconds(0.5);
    EXPECT_EQ(MyPkgManager::Instance.get(), first);
    int live = 0;
    for (auto* c : w.engine.allComponents(true))
        if (dynamic_cast<MyPkgManager*>(c)) ++live;
    EXPECT_EQ(live, 1);
    // The listener lists are static and shared by every facade. A count of 2 would mean that the
    // second had registered as well, and 0 that its removal had taken the first one's listener
    // along.
    EXPECT_EQ(MyPkgManager::isAdmobRewardedLoad.size(), 1u);
    EXPECT_EQ(MyPkgManager::isAdmobRewardedEarned.size(), 1u);
}

TEST(MyPkgManagerStartup, ListensToThePrimaryNetworkATenthOfASecondOfRealTimeAfterEnabling) {
    AdsWorld w;
    // Game time is stopped before the scene loads, so the delay can only elapse in real time.
    eng::Time::setTimeScale(0.0f);
    // The scene is loaded directly so that time can be stepped from the moment of enabling. The
    // checks fall at 0.05 s and 0.15 s, on either side of the 0.1 s delay.
    w.engine.loadScene(0);
    w.seconds(0.05);
    EXPECT_TRUE(MyPkgManager::isAdmobRewardedLoad.empty());
    w.seconds(0.1);
    EXPECT_EQ(MyPkgManager::isAdmobRewardedLoad.size(), 1u);
    EXPECT_EQ(MyPkgManager::isAdmobRewardedEarned.size(), 1u);
}

/// One facade operation and the SDK request it leads to when the network is reachable.
struct GatedOperation {
    const char* name;
    std::function<void(MyPkgManager&)> call;
    const char* request;  ///< part of a request-log line
};

void PrintTo(const GatedOperation& c, std::ostream* os) { *os << c.name; }

// The parameter pairs an operation with a reachability, so ten operations and three values make
// thirty tests.
class MyPkgManagerGate : public ::testing::TestWithParam<std::tuple<GatedOperation, NetworkReachability>> {};

TEST_P(MyPkgManagerGate, EveryShowAndHideReadsReachabilityWhenCalled) {
    const auto& [op, reach] = GetParam();
    AdsWorld w;
    w.start();
    // A rectangle on screen, so the hide operations have something to hide.
    w.facade().ShowAdmobRect();
    w.seconds(0.5);
    // Changed only after the start, so an operation that used a value remembered from start-up
    // would fail here.
    eng::Application::setInternetReachability(reach);
    w.markRequests();
    op.call(w.facade());
    // Read straight after the call: the panel is gone again after one second and would be missed
    // once the wait below is over.
    const bool panelShown = w.loadingPanelUp();
    // Covers the panel's one second, after which the interstitial's show request appears.
    w.seconds(1.5);
    const bool reachable = reach != NetworkReachability::NotReachable;
    // Checks both directions at once: the request must appear over carrier data and local network,
    // and must be absent when nothing is reachable.
    EXPECT_EQ(!w.requests(op.request).empty(), reachable) << op.name << "\n" << w.logText();
    if (std::string(op.name) == "ShowAdmobInterstitial") {
        EXPECT_EQ(panelShown, reachable);
    }
    // Stricter than the check above: off line, no request of either network may be made, not just
    // the operation's own.
    if (!reachable) {
        EXPECT_TRUE(w.requests().empty()) << w.requests().front();
    }
}

// The request texts are matched as parts of a line, so "secondary show placement Rewarded" also
// finds "Rewarded-placement". Each hide row relies on a view that is already up: the start-up
// banner, or the rectangle the test shows first.
const GatedOperation kGated[] = {
    {"ShowAdmobBanner", [](MyPkgManager& m) { m.ShowAdmobBanner(); }, "primary load banner banner-1"},
    {"HideAdmobBanner", [](MyPkgManager& m) { m.HideAdmobBanner(); }, "primary hide view banner-1"},
    {"ShowAdmobRect", [](MyPkgManager& m) { m.ShowAdmobRect(); }, "primary load rectangle rect-1"},
    {"HideAdmobRect", [](MyPkgManager& m) { m.HideAdmobRect(); }, "primary hide view rect-1"},
    {"ShowAdmobInterstitial", [](MyPkgManager& m) { m.ShowAdmobInterstitial(); },
     "primary show interstitial inter-1"},
    {"ShowUnityInterstitial", [](MyPkgManager& m) { m.ShowUnityInterstitial(); },
     "secondary show placement placement-inter"},
    {"ShowAdmobRewardedVideo", [](MyPkgManager& m) { m.ShowAdmobRewardedVideo(); }, "primary show rewarded"},
    {"ShowUnityRewardedVideo", [](MyPkgManager& m) { m.ShowUnityRewardedVideo(); },
     "secondary show placement Rewarded"},
    {"ShowRewardedAdmobElseUnity", [](MyPkgManager& m) { m.ShowRewardedAdmobElseUnity(); },
     "primary show rewarded"},
    {"ShowRewardedUnityElseAdmob", [](MyPkgManager& m) { m.ShowRewardedUnityElseAdmob(); },
     "secondary show placement Rewarded"},
};

INSTANTIATE_TEST_SUITE_P(
    Operations, MyPkgManagerGate,
    ::testing::Combine(::testing::ValuesIn(kGated),
                       ::testing::Values(NetworkReachability::NotReachable,
                                         NetworkReachability::ReachableViaCarrierDataNetwork,
                                         NetworkReachability::ReachableViaLocalAreaNetwork)),
    [](const auto& p) {
        // Joins both halves of the parameter, since the operation's name alone would repeat for
        // each of the three reachability values.
        return std::string(std::get<0>(p.param).name) + "_" + eng::reachabilityName(std::get<1>(p.param));
    });

TEST(MyPkgManagerInterstitial, TheLoadingPanelShowsForOneSecondOfGameTimeBeforeTheInterstitial) {
    AdsWorld w;
    w.start();
    w.markRequests();
    w.facade().ShowAdmobInterstitial();
    EXPECT_TRUE(w.loadingPanelUp());
    // Sixty frames make one second here. After 59 the panel is still up and nothing is shown; the
    // sixtieth frame takes the panel down and brings up the interstitial together.
    w.frame(59);
    EXPECT_TRUE(w.loadingPanelUp());
    EXPECT_EQ(w.fullScreenUnit(), "");
    w.frame(1);
    EXPECT_FALSE(w.loadingPanelUp());
    EXPECT_EQ(w.fullScreenUnit(), "inter-1");
}

// At half speed one second of game time takes two real seconds. After 1.5 s only 0.75 s of game
// time has passed and the panel stays; after 2.1 s it is 1.05 s and the panel is gone.
TEST(MyPkgManagerInterstitial, TheLoadingPanelWaitsLongerWhileTheGameIsSlowed) {
    AdsWorld w;
    w.start();
    eng::Time::setTimeScale(0.5f);
    w.facade().ShowAdmobInterstitial();
    w.seconds(1.5);
    EXPECT_TRUE(w.loadingPanelUp());
    w.seconds(0.6);
    EXPECT_FALSE(w.loadingPanelUp());
}

// The reachability check comes before the panel, so no panel is left waiting for an interstitial
// that will not be requested.
TEST(MyPkgManagerInterstitial, OffLineNoLoadingPanelShows) {
    AdsWorld w;
    w.start();
    eng::Application::setInternetReachability(NetworkReachability::NotReachable);
    w.facade().ShowAdmobInterstitial();
    EXPECT_FALSE(w.loadingPanelUp());
}

TEST(MyPkgManagerRewarded, BeforeAnyPrimaryRewardedAdHasLoadedTheSecondaryNetworkIsAskedFor) {
    AdsWorld w;
    // With the only primary rewarded unit failing, the ready flag is never set and the choice
    // falls to the secondary network.
    w.fills({{"rewarded-1", 0.0}});
    w.start();
    w.markRequests();
    w.facade().ShowRewardedAdmobElseUnity("doublecoin");
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"secondary show placement Rewarded-placement"}));
}

// Follows the ready flag through a full cycle: set by the load, cleared as soon as the ad is
// shown, and set again only when the replacement has loaded. In between, the same call goes to the
// secondary network.
TEST(MyPkgManagerRewarded, AfterAPrimaryRewardedAdWasShownTheSecondaryNetworkServesUntilTheReplacementLoads) {
    AdsWorld w;
    w.start();
    ASSERT_TRUE(w.facade().CheckIfAdmobRewardedReady());
    w.markRequests();
    w.facade().ShowRewardedAdmobElseUnity("doublecoin");
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"primary show rewarded rewarded-1"}));
    // Checked while the video is still up, so the flag is cleared by showing the ad and not by its
    // end.
    EXPECT_FALSE(w.facade().CheckIfAdmobRewardedReady());
    w.endFullScreen(ads::FullScreenEnd::Complete);

    // The replacement has been requested and not answered yet.
    w.markRequests();
    w.facade().ShowRewardedAdmobElseUnity("doublecoin");
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"secondary show placement Rewarded-placement"}));
    // Ends the secondary network's video so that the third call starts with a free screen.
    w.endFullScreen(ads::FullScreenEnd::Complete);

    // Gives the replacement time to load, after which the primary network is preferred again.
    w.seconds(0.5);
    w.markRequests();
    w.facade().ShowRewardedAdmobElseUnity("doublecoin");
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"primary show rewarded rewarded-1"}));
}

TEST(MyPkgManagerRewarded, OffLineTheRewardTypeIsStoredAndNothingShows) {
    AdsWorld w;
    w.start();
    eng::Application::setInternetReachability(NetworkReachability::NotReachable);
    w.markRequests();
    w.facade().ShowRewardedAdmobElseUnity("doublecoin");
    // The type is stored before the reachability check, so an off-line call still overwrites the
    // previous reward type.
    EXPECT_EQ(VelornMonetization::MyGlobalValues::rewardType, "doublecoin");
    EXPECT_TRUE(w.requests().empty());
}

TEST(MyPkgManagerRewarded, WithoutAPrimaryRewardedAdObjectNothingShowsAndTheReadyFlagClears) {
    AdsWorld w;
    w.start();
    ASSERT_TRUE(w.facade().CheckIfAdmobRewardedReady());
    // Removes the ad object while the ready flag still says true. The show call has to cope with
    // the two disagreeing, and it clears the flag even though nothing was shown.
    w.primary().rewardedAd.reset();
    w.markRequests();
    w.facade().ShowAdmobRewardedVideo("doublecoin");
    // The filter covers both networks: this call does not fall back to the secondary one, unlike
    // the "ElseUnity" variant.
    EXPECT_TRUE(w.requests("show").empty());
    EXPECT_FALSE(w.facade().CheckIfAdmobRewardedReady());
}

// A secondary controller that exists is enough for it to be chosen. Its placement is not ready, so
// the show is refused, and there is no second attempt on the primary network.
TEST(MyPkgManagerRewarded, UnityElseAdmobPrefersTheSecondaryNetworkWithoutCheckingItsPlacement) {
    AdsWorld w;
    w.fills({{"Rewarded-placement", 0.0}});
    w.start();
    w.markRequests();
    w.facade().ShowRewardedUnityElseAdmob("doublecoin");
    // The failure is looked for in the log only after further frames have run.
    w.frame(2);
    EXPECT_EQ(w.requests("show"),
              (std::vector<std::string>{"secondary show placement Rewarded-placement refused: NOT_READY"}));
    EXPECT_EQ(w.logCount("Error showing Ad Unit Rewarded-placement: NOT_READY - placement Rewarded-placement "
                         "is not ready"),
              1);
}

// With no secondary controller the call turns to the primary network and clears the ready flag, as
// a direct primary show does.
TEST(MyPkgManagerRewarded, UnityElseAdmobWithoutASecondaryControllerShowsTheReadyPrimaryAd) {
    AdsWorld w("none", "startup_without_secondary.json");
    w.start();
    ASSERT_TRUE(w.facade().CheckIfAdmobRewardedReady());
    w.markRequests();
    w.facade().ShowRewardedUnityElseAdmob("doublecoin");
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"primary show rewarded rewarded-1"}));
    EXPECT_FALSE(w.facade().CheckIfAdmobRewardedReady());
}

TEST(MyPkgManagerRewarded, OffLineALoadedPrimaryRewardedAdDoesNotCountAsReady) {
    AdsWorld w;
    w.start();
    ASSERT_TRUE(w.facade().CheckIfAdmobRewardedReady());
    eng::Application::setInternetReachability(NetworkReachability::NotReachable);
    // Readiness combines the loaded flag with the current reachability. Being off line does not
    // clear the flag, so the answer is true again below without a new load.
    EXPECT_FALSE(w.facade().CheckIfAdmobRewardedReady());
    EXPECT_FALSE(w.facade().IsInternetAvailable());
    eng::Application::setInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(w.facade().CheckIfAdmobRewardedReady());
}

/// Which network delivers the reward, and how the player ends the video.
struct RewardCase {
    const char* name;
    // When false, the test makes the primary rewarded unit fail, which leaves the secondary
    // network to serve the same button.
    bool primaryNetwork;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class MyPkgManagerReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(MyPkgManagerReward, AWatchedVideoReachesTheListenerWhichOnlyLogs) {
    AdsWorld w;
    if (!GetParam().primaryNetwork) w.fills({{"rewarded-1", 0.0}});
    w.start();
    eng::Prefs::setInt("Coin", 700);
    // Goes through the button's script instead of the facade, so the whole path is covered from
    // the press to the listener's log line.
    w.engine.findObjectOfType<NewBehaviourScript>()->ShowRewarded();
    const std::string network = GetParam().primaryNetwork ? "primary" : "secondary";
    // A fatal check, because the next line reads through the full-screen ad.
    ASSERT_TRUE(w.screen().fullScreen);
    EXPECT_EQ(ads::networkName(w.screen().fullScreen->network), network);
    w.endFullScreen(ads::FullScreenEnd::Complete);
    EXPECT_EQ(w.logCount("double coin"), 1) << w.logText();
    // The listener writes its log line but leaves the stored coins alone, so the 700 set above
    // must be unchanged.
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 700);
}

TEST_P(MyPkgManagerReward, ASkippedVideoGrantsNothing) {
    AdsWorld w;
    if (!GetParam().primaryNetwork) w.fills({{"rewarded-1", 0.0}});
    w.start();
    w.engine.findObjectOfType<NewBehaviourScript>()->ShowRewarded();
    // The video ends without being completed, so the earned event must not reach the listener on
    // either network.
    w.endFullScreen(ads::FullScreenEnd::Skip);
    EXPECT_EQ(w.logCount("double coin"), 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, MyPkgManagerReward,
                         ::testing::Values(RewardCase{"Primary", true}, RewardCase{"Secondary", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Shares its name with the parameterized fixture without clashing, because GoogleTest puts the
// instantiation's prefix in front of those suites.
TEST(MyPkgManagerReward, WithNoListenerARewardHasNoEffect) {
    AdsWorld w;
    w.start();
    // Deactivating the button removes its listener, which leaves the static reward list empty. The
    // completed video below then raises a reward that nobody receives.
    w.engine.find("/RewardButton")->setActive(false);
    ASSERT_TRUE(MyPkgManager::GiveEarnedReward.empty());
    w.facade().ShowAdmobRewardedVideo("doublecoin");
    w.endFullScreen(ads::FullScreenEnd::Complete);
    EXPECT_EQ(w.logCount("double coin"), 0);
    // No log line may begin with "Error"; a search held to position 0 ignores the word elsewhere
    // in a line.
    for (const auto& line : w.log->lines()) EXPECT_NE(line.rfind("Error", 0), 0u) << line;
}

/// A facade operation after "RemoveAds", with the requests it still makes.
struct RemovedCase {
    const char* name;
    // Takes the whole world so that a row can reach anything in it, though the present rows use
    // only the facade.
    std::function<void(AdsWorld&)> act;
    // An empty list means that nothing may be loaded or shown on either network.
    std::vector<std::string> requests;  ///< request-log lines containing "load" or "show", in order
    const char* log;                    ///< a line it must still write, or null
};

void PrintTo(const RemovedCase& c, std::ostream* os) { *os << c.name; }

class MyPkgManagerRemoveAds : public ::testing::TestWithParam<RemovedCase> {};

TEST_P(MyPkgManagerRemoveAds, KeepsAdsAwayForGood) {
    AdsWorld w;
    w.start();
    w.facade().RemoveAds();
    EXPECT_EQ(eng::Prefs::getInt("RemoveAds"), 1);
    // Marked after the removal, because RemoveAds hides what is on screen and those hides are
    // logged as well.
    w.markRequests();
    GetParam().act(w);
    // Long enough for the loading panel's second to pass, so a late interstitial would be caught.
    w.seconds(2.0);
    std::vector<std::string> made;
    // The spaces round the words pick out the operation itself and leave hide lines aside.
    for (const auto& r : w.requests())
        if (r.find(" load ") != std::string::npos || r.find(" show ") != std::string::npos) made.push_back(r);
    EXPECT_EQ(made, GetParam().requests);
    if (GetParam().log) {
        EXPECT_EQ(w.logCount(GetParam().log), 1) << w.logText();
    }
}

// The first two rows still write their log line although no request follows, so the no-ads check
// sits after the logging. The rewarded row shows that rewarded videos stay available.
const RemovedCase kRemoved[] = {
    {"BannerStillLogs2A", [](AdsWorld& w) { w.facade().ShowAdmobBanner(); }, {}, "2A"},
    {"RectangleOnlyLogs", [](AdsWorld& w) { w.facade().ShowAdmobRect(); }, {}, "SHOWTrue"},
    {"InterstitialNone", [](AdsWorld& w) { w.facade().ShowAdmobInterstitial(); }, {}, nullptr},
    {"RewardedStillShows",
     [](AdsWorld& w) { w.facade().ShowAdmobRewardedVideo("doublecoin"); },
     {"primary show rewarded rewarded-1"},
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Operations, MyPkgManagerRemoveAds, ::testing::ValuesIn(kRemoved),
                         [](const auto& p) { return std::string(p.param.name); });

// The panel does not look at the no-ads flag; only the interstitial behind it is held back, so the
// player sees the panel and then the game again.
TEST(MyPkgManagerRemoveAds, TheInterstitialsLoadingPanelStillShowsForOneSecond) {
    AdsWorld w;
    w.start();
    w.facade().RemoveAds();
    w.facade().ShowAdmobInterstitial();
    EXPECT_TRUE(w.loadingPanelUp());
    w.seconds(1.0);
    EXPECT_FALSE(w.loadingPanelUp());
    EXPECT_FALSE(w.screen().fullScreen);
}

TEST(MyPkgManagerRemoveAds, ABannerOnScreenIsHiddenAtOnce) {
    AdsWorld w;
    w.start();
    ASSERT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-1"}));
    // No frame runs before the check, so the banner must be gone when the call returns.
    w.facade().RemoveAds();
    EXPECT_TRUE(w.drawnUnits().empty());
}

// The key is written whatever the network state, but the hides go through the reachability gate.
// The banner therefore stays drawn off line, and no hide request is logged.
TEST(MyPkgManagerRemoveAds, OffLineTheKeyIsStoredAndTheHidesWaitForTheNetwork) {
    AdsWorld w;
    w.start();
    ASSERT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-1"}));
    eng::Application::setInternetReachability(NetworkReachability::NotReachable);
    w.markRequests();
    w.facade().RemoveAds();
    EXPECT_EQ(eng::Prefs::getInt("RemoveAds"), 1);
    EXPECT_TRUE(w.requests().empty()) << w.requests().front();
    EXPECT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-1"}));
    // Back on line, the next banner request is kept away.
    eng::Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The stored key is read when the banner is requested, so it holds even though it was written
    // off line.
    w.facade().ShowAdmobBanner();
    EXPECT_TRUE(w.requests("load banner").empty());
}

TEST(MyPkgManagerRateus, OpensTheStorePageOfTheRunningApplication) {
    AdsWorld w;
    w.start();
    // Set after the start, so the page must be built from the identifier at the time of the call.
    eng::Application::setIdentifier("org.example.trucks");
    w.facade().Rateus();
    EXPECT_EQ(eng::Application::openedURLs().back(),
              "https://play.google.com/store/apps/details?id=org.example.trucks");
}

TEST(MyPkgManagerRequests, TheGameAndMenuSeamReachesTheFacade) {
    AdsWorld w;
    w.start();
    w.markRequests();
    // Callers need no reference to the facade: they name a kind of request and it is passed on.
    // The rectangle is requested before the call returns, as no frame runs in between.
    AdRequests::request(AdRequests::Kind::ShowAdmobRect);
    EXPECT_EQ(w.requests("load rectangle").size(), 1u);
}

}  // namespace

// The secondary network's controller: configuration and initialisation, the completion
// rule of its rewarded placement, and its logged failures.

#include "ads_world.h"

namespace {

using namespace ads_testing;

/// Records the network names the facade grants rewards with.
class RewardRecorder : public eng::Component {
    ENG_COMPONENT(RewardRecorder)
public:
    // Grants are kept in arrival order, so comparing the whole list catches a second grant as well
    // as a wrong name.
    std::vector<std::string> networks;
    void Got(std::string network) { networks.push_back(std::move(network)); }
};

TEST(UnityAdController, WithIsTestTheSdkStartsInTestModeWithTheConfigurationsGameIdAndPlacements) {
    AdsWorld w("test");
    w.start();
    // The whole list is compared, so a second initialise request would fail the test just as a
    // wrong game id would.
    EXPECT_EQ(w.requests("secondary initialise"),
              (std::vector<std::string>{"secondary initialise cfg-game test mode"}));
    EXPECT_EQ(w.secondary().interstitial, "cfg-placement-inter");
    EXPECT_EQ(w.secondary().rewarded, "Rewarded-cfg");
    EXPECT_EQ(w.secondary().banner, "cfg-placement-banner");
    EXPECT_TRUE(w.secondary()._testMode);
}

TEST(UnityAdController, InitialisationSetsThePrivacyMetadata) {
    AdsWorld w;
    w.start();
    EXPECT_EQ(w.logCount("Unity Ads initialization complete."), 1);
    EXPECT_EQ(w.requests("metadata"), (std::vector<std::string>{"secondary metadata privacy.mode mixed"}));
}

// Two errors are expected: the initialisation's own, and one from the interstitial load that had
// been waiting for it. Start-up still reaches the main menu, so a failed ad network does not block
// the game.
TEST(UnityAdController, AnEmptyGameIdFailsInitialisationAndTheLoadsThatWaitedForIt) {
    AdsWorld w("none", "startup_empty_game_id.json");
    w.start();
    EXPECT_EQ(w.logCount("Unity Ads Initialization Failed: INVALID_GAME_ID - the game identifier is empty"),
              1)
        << w.logText();
    EXPECT_EQ(
        w.logCount("Error loading Ad Unit: placement-inter - NOT_INITIALIZED - the SDK is not initialized"),
        1);
    EXPECT_EQ(w.engine.activeScene()->name, "MainMenu");
}

TEST(UnityAdController, ARewardedVideoWatchedToTheEndGrantsTheRewardWithUnityAndLoadsAgain) {
    AdsWorld w;
    w.start();
    auto& l = w.engine.createObject("Listener").addComponent<RewardRecorder>();
    // The listener has to be attached before the video ends, because the grant is raised from the
    // end of the full-screen ad and not from the call that shows it.
    MyPkgManager::GiveEarnedReward.add(l, &RewardRecorder::Got);
    w.secondary().UnityRewarded();
    w.frame(2);
    // Start-up has already loaded this placement. The mark separates those requests from the
    // single reload that completion must cause.
    w.markRequests();
    w.endFullScreen(ads::FullScreenEnd::Complete);
    EXPECT_EQ(w.logCount("Unity Ads Rewarded Ad Completed"), 1);
    EXPECT_EQ(l.networks, (std::vector<std::string>{"unity"}));
    EXPECT_EQ(w.requests("load placement"),
              (std::vector<std::string>{"secondary load placement Rewarded-placement"}));
}

// Skipping is the counterpart of the completed case: no completion line, no reward line, and no
// load request of any kind since the mark.
TEST(UnityAdController, ASkippedRewardedVideoLogsGrantsAndReloadsNothing) {
    AdsWorld w;
    w.start();
    w.secondary().UnityRewarded();
    w.frame(2);
    w.markRequests();
    w.endFullScreen(ads::FullScreenEnd::Skip);
    EXPECT_EQ(w.logCount("Unity Ads Rewarded Ad Completed"), 0);
    EXPECT_EQ(w.logCount("double coin"), 0);
    EXPECT_TRUE(w.requests("load").empty());
}

TEST(UnityAdController, ACompletedInterstitialGrantsNothingAndIsLoadedAgain) {
    AdsWorld w;
    w.start();
    // A reward type is left set while an interstitial plays, so the missing "double coin" line
    // shows that completion pays out only for the rewarded placement.
    VelornMonetization::MyGlobalValues::rewardType = "doublecoin";
    w.secondary().UnityInterstitial();
    EXPECT_EQ(w.logCount("Showing Ad: placement-inter"), 1);
    w.frame(2);
    w.markRequests();
    w.endFullScreen(ads::FullScreenEnd::Complete);
    EXPECT_EQ(w.logCount("double coin"), 0);
    EXPECT_EQ(w.logCount("Unity Ads Rewarded Ad Completed"), 0);
    EXPECT_EQ(w.requests("load placement"),
              (std::vector<std::string>{"secondary load placement placement-inter"}));
}

TEST(UnityAdController, ShowingAPlacementThatHasNotLoadedLogsTheFailureAndNothingElse) {
    AdsWorld w;
    // A fill of 0.0 makes this placement's load fail with NO_FILL, which leaves it not ready when
    // it is shown later.
    w.fills({{"placement-inter", 0.0}});
    w.start();
    EXPECT_EQ(w.logCount(
                  "Error loading Ad Unit: placement-inter - NO_FILL - no fill for placement placement-inter"),
              1)
        << w.logText();
    // Marking after start-up makes the last check cover the failed show alone: it must not trigger
    // a reload.
    w.markRequests();
    w.secondary().UnityInterstitial();
    w.frame(2);
    EXPECT_EQ(
        w.logCount(
            "Error showing Ad Unit placement-inter: NOT_READY - placement placement-inter is not ready"),
        1);
    EXPECT_FALSE(w.screen().fullScreen);
    EXPECT_TRUE(w.requests("load").empty());
}

TEST(UnityAdController, LoadAdLoadsBothPlacementsAndTheBanner) {
    AdsWorld w;
    w.start();
    w.markRequests();
    w.secondary().LoadAd();
    // Loads are answered some time after the request, so time has to pass before the banner's
    // loaded line can be expected.
    w.seconds(0.5);
    EXPECT_EQ(w.logCount("Loading Ad: placement-inter"), 1);
    EXPECT_EQ(w.logCount("Loading Ad: Rewarded-placement"), 1);
    EXPECT_EQ(w.logCount("Banner loaded"), 1);
    w.secondary().ShowBannerAd();
    const auto drawn = w.screen().drawnBanners();
    // Two banners are drawn once this one is shown, and this controller's is at index 1. The size
    // is asserted, not just expected, because drawn[1] would be out of range otherwise. Hiding it
    // must leave the other banner on screen.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].unit, "placement-banner");
    EXPECT_EQ(drawn[1].position, ads::ScreenPosition::Bottom);
    w.secondary().HideBannerAd();
    EXPECT_EQ(w.screen().drawnBanners().size(), 1u);
}

}  // namespace

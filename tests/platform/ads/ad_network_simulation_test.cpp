// The simulated ad networks: answers drawn from the profile under its seed, reachability,
// the screen model, full-screen ads and how they end, and the lifetime of SDK objects while
// their own notifications run; a full-screen ad suspends the game while it shows.

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/ads/primary_sdk.h"
#include "platform/ads/secondary_sdk.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the simulated ad networks with an engine stepped by hand, and checks both what the ad
// objects report and what the shared screen model holds. Load answers arrive while frames run, so
// a test subscribes, loads, steps the engine and only then looks. Showing a full-screen ad and
// ending it are separate steps: show() puts it in the screen model, and endFullScreen() or
// automatic closing takes it off and leads to its notifications. The fixture's profile decides
// which units fill and how fast.
constexpr double kFrame = 1.0 / 60;

class AdNetworks : public ::testing::Test {
protected:
    // Reachability is set through static calls on Application and so outlives a test; resetting
    // here and in TearDown keeps an off-line test from affecting its neighbours.
    void SetUp() override {
        eng::Application::resetForTests();
        network = ads::AdNetworkSimulation::of(engine);
        ads::AdNetworkProfile p = ads::AdNetworkProfile::builtIn();
        p.primary.initSeconds = 0.0;
        // The order counts, because the first matching rule is used. Equal latency bounds make a
        // load take 0.1 s. A name such as "real-unit", which the first two rules don't take, falls
        // to the last one and fills about half the time, within 0.5 s.
        p.primary.units = {{"always", 1.0, 0.1, 0.1, {}},
                           {"never", 0.0, 0.1, 0.1, {ads::LoadFailure::NoFill}},
                           {"", 0.5, 0.1, 0.5, {ads::LoadFailure::NoFill, ads::LoadFailure::InternalError}}};
        network->setProfile(p);
    }
    void TearDown() override { eng::Application::resetForTests(); }
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
    // number doesn't lose one: 0.9 s is 54 frames and 5.5 s is 330.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.step(kFrame);
    }
    /// Loads `unit` into a banner view and returns "filled" or the failure code, after 1 s.
    std::string loadOnce(const std::string& unit) {
        auto view =
            PrimaryAds::BannerView::create(unit, PrimaryAds::AdSize::banner(), ads::ScreenPosition::Top);
        // Returned unchanged if neither handler runs, so a lost answer shows up as its own result.
        std::string result = "pending";
        view->onLoaded.subscribe([&] { result = "filled"; });
        view->onFailedToLoad.subscribe(
            [&](const PrimaryAds::LoadAdError& e) { result = std::to_string(e.code); });
        view->load({});
        // Twice the longest latency in the fixture's profile, so the answer is in before the view
        // goes out of scope.
        seconds(1.0);
        return result;
    }

    // Declared before the network so that it is destroyed after it.
    eng::Engine engine;
    std::shared_ptr<ads::AdNetworkSimulation> network;
};

TEST_F(AdNetworks, TheSameSeedGivesTheSameAnswersAndAnotherSeedOthers) {
    auto run = [&](std::uint64_t seed) {
        auto p = network->profile();
        p.seed = seed;
        // Setting the profile has to restart the draws from the seed; otherwise the second run
        // with 11 would carry on where the first one stopped and differ.
        network->setProfile(p);
        std::string answers;
        for (int i = 0; i < 16; ++i) answers += loadOnce("real-unit") + ",";
        return answers;
    };
    const std::string first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
    // Both outcomes must occur among the 16 answers; a run of identical ones would make the
    // comparison of seeds say little.
    EXPECT_NE(first.find("filled"), std::string::npos);
    EXPECT_NE(first.find("3"), std::string::npos);
}

TEST_F(AdNetworks, EachUnitTakesTheFirstRuleThatMatchesIt) {
    EXPECT_EQ(loadOnce("always-1"), "filled");
    // 3 is the code for no fill, the one failure this unit's rule lists.
    EXPECT_EQ(loadOnce("never-1"), "3");
    EXPECT_EQ(loadOnce(""), "1");
}

TEST_F(AdNetworks, OffLineALoadFailsWithANetworkError) {
    eng::Application::setInternetReachability(eng::NetworkReachability::NotReachable);
    // This unit has a fill of 1.0, so reachability must overrule the fill rule; 2 is the network
    // error.
    EXPECT_EQ(loadOnce("always-1"), "2");
    eng::Application::setInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(loadOnce("always-1"), "filled");
}

TEST_F(AdNetworks, AViewIsDrawnOnlyOnceLoadedAndShownAndHidingKeepsIt) {
    auto view = PrimaryAds::BannerView::create("always", PrimaryAds::AdSize::mediumRectangle(),
                                               ads::ScreenPosition::BottomLeft);
    // Showing before loading is remembered: nothing is drawn yet, but the view appears once its
    // load is done, with no second show().
    view->show();
    EXPECT_TRUE(network->screen().drawnBanners().empty());
    view->load({});
    seconds(0.5);
    ASSERT_EQ(network->screen().drawnBanners().size(), 1u);
    EXPECT_EQ(network->screen().drawnBanners()[0].size, (ads::ViewSize{300, 250, false}));
    view->hide();
    EXPECT_TRUE(network->screen().drawnBanners().empty());
    // No new load() is needed, since hiding keeps the loaded ad.
    view->show();
    EXPECT_EQ(network->screen().drawnBanners().size(), 1u);
    view->destroy();
    // Looks at the full list, not just the drawn views: destroy() removes the entry, where hide()
    // only stops the drawing.
    EXPECT_TRUE(network->screen().banners.empty());
}

TEST_F(AdNetworks, AHandlerMayDestroyAndReplaceTheAdThatNotifiedIt) {
    std::shared_ptr<PrimaryAds::InterstitialAd> current = PrimaryAds::InterstitialAd::create("always");
    int closes = 0;
    // A std::function, so that the close handler can call it again to subscribe to the
    // replacement.
    std::function<void()> subscribe;
    subscribe = [&] {
        current->onClosed.subscribe([&] {
            ++closes;
            current->destroy();
            // The handler keeps using its captures after this line, so whoever notifies must hold
            // the old ad and its handler until the handler returns.
            current = PrimaryAds::InterstitialAd::create("always");  // the closed ad's last owner lets go
            subscribe();
            current->load({});
        });
    };
    subscribe();
    current->load({});
    seconds(0.5);
    current->show();
    ASSERT_TRUE(network->fullScreenShowing());
    ASSERT_TRUE(testsupport::succeeded(network->endFullScreen(ads::FullScreenEnd::Close)));
    seconds(0.5);
    // Exactly one: the replacement has the same handler but must not receive the close of the ad
    // before it.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(current->isLoaded());
}

TEST_F(AdNetworks, AReplacedAdsSubscriptionsEndWithIt) {
    auto first = PrimaryAds::RewardedAd::create("always");
    int loadedFirst = 0;
    first->onLoaded.subscribe([&] { ++loadedFirst; });
    first->load({});
    // The assignment drops the only owner here while the 0.1 s load is pending; the 0.5 s that
    // follow would be enough for a stray notification to arrive.
    first = PrimaryAds::RewardedAd::create("always");  // dropped while its load is on the way
    seconds(0.5);
    EXPECT_EQ(loadedFirst, 0);
}

/// How a rewarded video ends and what the network reports.
struct EndCase {
    const char* name;
    ads::FullScreenEnd end;
    // Time stepped between showing the ad and ending it.
    double watchSeconds;
    bool earned;
    SecondaryAds::ShowCompletionState secondary;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// AdNetworks already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class FullScreenEnds : public AdNetworks, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FullScreenEnds, ARewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
    const EndCase& c = GetParam();
    auto ad = PrimaryAds::RewardedAd::create("always");
    std::vector<std::string> events;
    ad->onUserEarnedReward.subscribe([&](const PrimaryAds::Reward&) { events.push_back("earned"); });
    ad->onClosed.subscribe([&] { events.push_back("closed"); });
    ad->load({});
    seconds(0.5);
    ad->show();
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(network->screen().fullScreen);
    EXPECT_EQ(network->screen().fullScreen->kind, ads::FullScreenKind::Rewarded);
    seconds(c.watchSeconds);
    ASSERT_TRUE(testsupport::succeeded(network->endFullScreen(c.end)));
    seconds(0.1);
    // The order is part of the check: the reward is reported before the close.
    const std::vector<std::string> expected =
        c.earned ? std::vector<std::string>{"earned", "closed"} : std::vector<std::string>{"closed"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(network->fullScreenShowing());
}

// How the ad ends matters as well as how long it ran. Complete earns after only 0.5 s, Skip earns
// nothing even after 6 s, and Close depends on the countdown: nothing at 1 s, the reward at 5.5 s.
INSTANTIATE_TEST_SUITE_P(Ends, FullScreenEnds,
                         ::testing::Values(EndCase{"Complete", ads::FullScreenEnd::Complete, 0.5, true,
                                                   SecondaryAds::ShowCompletionState::Completed},
                                           EndCase{"Skip", ads::FullScreenEnd::Skip, 6.0, false,
                                                   SecondaryAds::ShowCompletionState::Skipped},
                                           EndCase{"CloseEarly", ads::FullScreenEnd::Close, 1.0, false,
                                                   SecondaryAds::ShowCompletionState::Skipped},
                                           EndCase{"CloseAfterTheCountdown", ads::FullScreenEnd::Close, 5.5,
                                                   true, SecondaryAds::ShowCompletionState::Completed}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdNetworks, WithAutomaticClosingAFullScreenAdEndsAsWatchedAfterOneSecond) {
    network->setAutoClose(true);
    auto ad = PrimaryAds::RewardedAd::create("always");
    bool earned = false;
    ad->onUserEarnedReward.subscribe([&](const PrimaryAds::Reward&) { earned = true; });
    ad->load({});
    seconds(0.5);
    ad->show();
    // Holds as soon as show() returns, before another frame has run.
    EXPECT_TRUE(network->suspendsGame());
    const eng::Ticks gameTime = engine.timeTicks();
    seconds(0.9);
    EXPECT_TRUE(network->fullScreenShowing());
    // The game stands still under the ad; its second counts in real frame time.
    EXPECT_TRUE(engine.suspended());
    EXPECT_EQ(engine.timeTicks(), gameTime);
    // Brings the total from 0.9 s to 1.1 s, past the one-second mark.
    seconds(0.2);
    EXPECT_FALSE(network->fullScreenShowing());
    EXPECT_FALSE(network->suspendsGame());
    EXPECT_FALSE(engine.suspended());
    EXPECT_TRUE(earned);
}

TEST_F(AdNetworks, EndingWithNothingShowingSaysSo) {
    // Ending nothing is reported through the returned status and its message.
    EXPECT_TRUE(testsupport::failedWith(network->endFullScreen(ads::FullScreenEnd::Close),
                                        "no full-screen ad is showing"));
}

TEST_F(AdNetworks, OnlyOneFullScreenAdShowsAtATime) {
    auto a = PrimaryAds::InterstitialAd::create("always");
    // A different kind from the first ad, so the kind in the screen model tells which of the two
    // is up.
    auto b = PrimaryAds::RewardedAd::create("always");
    std::string failure;
    b->onFailedToShow.subscribe([&](const PrimaryAds::AdError& e) { failure = e.message; });
    a->load({});
    b->load({});
    seconds(0.5);
    a->show();
    // The refused show() reaches the second ad's own failure handler and leaves the first ad on
    // screen.
    b->show();
    seconds(0.1);
    EXPECT_EQ(network->screen().fullScreen->kind, ads::FullScreenKind::Interstitial);
    EXPECT_NE(failure.find("another ad is showing"), std::string::npos) << failure;
}

}  // namespace

// Ad buttons, the ad panel and the reward listener, with ads on and after "RemoveAds".

#include "ads_world.h"

#include "engine/prefs/prefs.h"
#include "game/monetization/ads_calling.h"
#include "game/monetization/new_behaviour_script.h"

namespace {

using namespace ads_testing;

/// One ad button and a request-log part its facade call leads to.
struct ButtonCase {
    const char* operation;
    const char* request;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.operation; }

class AdsCallingButtons : public ::testing::TestWithParam<ButtonCase> {};

// Calls the operation by its name through the reflected table, so a renamed or unregistered
// operation fails here. The assertions leave only this helper, not the calling test.
void press(AdsWorld& w, const std::string& operation) {
    auto* calling = w.engine.findObjectOfType<AdsCalling>();
    ASSERT_NE(calling, nullptr);
    // Kept in a local so that the table outlives the pointer that findOp returns.
    eng::Fields table = eng::reflectFields(*calling);
    const eng::OpInfo* op = table.findOp(operation);
    ASSERT_NE(op, nullptr) << operation;
    op->call("", 0.0f);
}

// The rectangle is shown first and given 0.5 s, well over the simulated load time of 0.1 s, so
// that hideBannerRect has a view to hide. Marking afterwards keeps the start-up and rectangle
// requests out of the check.
TEST_P(AdsCallingButtons, AskTheFacadeWhileAdsAreOn) {
    AdsWorld w;
    w.start();
    w.facade().ShowAdmobRect();
    w.seconds(0.5);
    w.markRequests();
    press(w, GetParam().operation);
    // Long enough for operations that ask for their ad only after the loading panel has had its
    // second.
    w.seconds(1.5);
    EXPECT_FALSE(w.requests(GetParam().request).empty()) << GetParam().operation << "\n" << w.logText();
}

TEST_P(AdsCallingButtons, DoNothingAtAllOnceAdsAreRemoved) {
    AdsWorld w;
    w.start();
    w.facade().ShowAdmobRect();
    w.seconds(0.5);
    // Set after start-up, with a rectangle already up, so the buttons have to look at the
    // preference when pressed rather than rely on what held at launch.
    eng::Prefs::setInt("RemoveAds", 1);
    w.markRequests();
    const auto linesBefore = w.log->lines().size();
    press(w, GetParam().operation);
    EXPECT_FALSE(w.loadingPanelUp());
    w.seconds(1.5);
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(w.requests().empty()) << w.requests().front();
    EXPECT_EQ(w.log->lines().size(), linesBefore);
}

// The expected texts are matched as parts of a request line. The operation names double as test
// names, so they must stay unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdsCallingButtons,
    ::testing::Values(ButtonCase{"showBanner", "primary load banner banner-1"},
                      ButtonCase{"hideBanner", "primary hide view banner-1"},
                      ButtonCase{"ShowBannerRect", "primary load rectangle rect-1"},
                      ButtonCase{"hideBannerRect", "primary hide view rect-1"},
                      ButtonCase{"ShowadmobInterstitial", "primary show interstitial inter-1"},
                      ButtonCase{"ShowRewardedAdmon", "primary show rewarded rewarded-1"},
                      ButtonCase{"showUnityInter", "secondary show placement placement-inter"},
                      ButtonCase{"showunityRewarded", "secondary show placement Rewarded-placement"}),
    [](const auto& p) { return std::string(p.param.operation); });

TEST(NewBehaviourScript, ShowRewardedDoesNothingOnceAdsAreRemoved) {
    AdsWorld w;
    w.start();
    eng::Prefs::setInt("RemoveAds", 1);
    w.markRequests();
    w.engine.findObjectOfType<NewBehaviourScript>()->ShowRewarded();
    EXPECT_TRUE(w.requests().empty());
    // Still the value that AdsWorld resets it to, so the call ended before choosing a reward.
    EXPECT_EQ(VelornMonetization::MyGlobalValues::rewardType, "doublecoins");
}

/// What the reward listener writes for a reward type.
struct RewardTypeCase {
    const char* name;
    const char* rewardType;
    const char* line;  ///< null: nothing
};

void PrintTo(const RewardTypeCase& c, std::ostream* os) { *os << c.name; }

class RewardListener : public ::testing::TestWithParam<RewardTypeCase> {};

TEST_P(RewardListener, LogsByTheRewardTypeOnceForEveryEnabledListener) {
    AdsWorld w;
    w.start();
    // A second listener writes the line a second time.
    w.engine.createObject("SecondRewardButton").addComponent<NewBehaviourScript>();
    // Must come after AdsWorld is built, whose constructor resets the type, and before the
    // completion, when the listeners read it.
    VelornMonetization::MyGlobalValues::rewardType = GetParam().rewardType;
    const size_t before = w.log->lines().size();
    // No frame runs between adding the second listener and this call, so a listener has to react
    // from the moment it is added, and the lines are written during the call itself.
    w.facade().UnityRewardedComplete();
    if (GetParam().line) {
        EXPECT_EQ(w.logCount(GetParam().line), 2);
    } else {
        EXPECT_EQ(w.log->lines().size(), before);
    }
}

// The match is exact: "doublecoin" writes a line, while the initial "doublecoins", with its final
// s, writes none.
INSTANTIATE_TEST_SUITE_P(Types, RewardListener,
                         ::testing::Values(RewardTypeCase{"DoubleCoin", "doublecoin", "double coin"},
                                           RewardTypeCase{"SkipLevel", "skiplvl", " coin"},
                                           RewardTypeCase{"InitialValue", "doublecoins", nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LoadAdsPanel, ActivatingItShowsAnInterstitialAfterTheLoadingPanelAndARectangle) {
    AdsWorld w;
    w.start();
    w.markRequests();
    w.object("/AdPanel").setActive(true);
    w.frame(2);
    EXPECT_TRUE(w.loadingPanelUp());
    EXPECT_EQ(w.requests("load rectangle").size(), 1u);
    // The loading panel covers about a second before the interstitial takes the screen; the
    // rectangle was requested without that wait.
    w.seconds(1.0);
    EXPECT_EQ(w.fullScreenUnit(), "inter-1");
}

// The removal preference blocks the requests but not the panel's own sequence, so the loading
// panel still opens and has to close by itself.
TEST(LoadAdsPanel, WithAdsRemovedTheLoadingPanelStillShowsAndNoAdIsRequested) {
    AdsWorld w;
    w.start();
    eng::Prefs::setInt("RemoveAds", 1);
    w.markRequests();
    w.object("/AdPanel").setActive(true);
    w.frame(2);
    EXPECT_TRUE(w.loadingPanelUp());
    w.seconds(1.0);
    EXPECT_FALSE(w.loadingPanelUp());
    EXPECT_TRUE(w.requests().empty()) << w.requests().front();
}

TEST(LoadAdsPanel, DeactivatingItHidesTheRectangleEvenIfNoneWasRequested) {
    AdsWorld w;
    w.start();
    w.object("/AdPanel").setActive(true);
    // No frame runs between the two calls, so the hide comes from the deactivation itself and not
    // from a later update.
    w.object("/AdPanel").setActive(false);
    EXPECT_EQ(w.logCount("HIDEFalse"), 1);
    w.seconds(1.5);
    // Deactivated before its frame came: the panel's sequence stopped with it.
    EXPECT_FALSE(w.screen().fullScreen);
}

}  // namespace

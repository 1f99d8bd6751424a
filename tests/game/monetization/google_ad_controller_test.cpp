// The primary network's controller: unit choice under the test switch, the three-tier
// waterfalls with their positions and sizes, the rectangle's hide rule, the interstitial show
// rule with its real-time retry, and the no-ads flag.

#include "ads_world.h"

#include "engine/prefs/prefs.h"

namespace {

using namespace ads_testing;

constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";

// Keeps only lines that begin with the primary network's name and the given operation, and cuts
// each down to its unit. With "load banner", the line "primary load banner banner-2 TopRight
// 320x50" gives "banner-2". Log order and repeats are kept, since the waterfall tests compare
// both.
std::vector<std::string> unitsOf(const std::vector<std::string>& lines, const std::string& operation) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        const std::string prefix = "primary " + operation + " ";
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a starts-with test. The prefix's trailing space keeps a longer operation name from
        // matching.
        if (l.rfind(prefix, 0) != 0) continue;
        const std::string rest = l.substr(prefix.size());
        // When nothing follows the unit, find returns npos and substr takes the whole rest, as for
        // "primary load interstitial inter-1".
        out.push_back(rest.substr(0, rest.find(' ')));
    }
    return out;
}

/// One format's waterfall: how to request it and its request-log operation.
struct Waterfall {
    // Serves as the suffix of the test's name and also selects the expected unit prefix in the
    // tier-order test, so renaming a row means changing that test too.
    const char* name;
    std::function<void(GoogleAdController&)> request;
    // The operation as the log writes it, without the network's name, because unitsOf puts
    // "primary " in front.
    const char* operation;
    const char* sample;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Waterfall& c, std::ostream* os) { *os << c.name; }

// Each row enters its chain at tier one. The rectangle row expects the banner's sample unit, as
// both formats share it under test ads.
const Waterfall kWaterfalls[] = {
    {"Banner", [](GoogleAdController& c) { c.RequestBannerAd("topright", "banner"); }, "load banner",
     kSampleBanner},
    {"Rectangle", [](GoogleAdController& c) { c.RequestRectAd("bottomleft"); }, "load rectangle",
     kSampleBanner},
    {"Interstitial", [](GoogleAdController& c) { c.RequestInterstitialAd(); }, "load interstitial",
     kSampleInterstitial},
};

class GoogleAdWaterfall : public ::testing::TestWithParam<Waterfall> {};

TEST_P(GoogleAdWaterfall, WithTestAdsEveryTierRequestsTheSampleUnitOfItsFormat) {
    AdsWorld w("test");
    // Sample units never fill here, so every tier is tried.
    w.fills({{"ca-app-pub-3940256099942544/", 0.0}});
    // The fill rates have to be set before the start, because the primary controller already makes
    // requests of its own while starting.
    w.start();
    ASSERT_TRUE(w.primary().enableTestAds);
    // From here on requests() reports only what follows, which keeps the start-up banner and
    // interstitial loads out of the counts below.
    w.markRequests();
    GetParam().request(w.primary());
    w.seconds(1.0);
    const std::string s = GetParam().sample;
    // All tiers ask for the same unit under test ads, so only the number of entries shows that the
    // chain went through three tiers and stopped.
    EXPECT_EQ(unitsOf(w.requests(), GetParam().operation), (std::vector<std::string>{s, s, s}));
}

TEST_P(GoogleAdWaterfall, AFailedTierFallsToTheNextInOrderAndTierThreeEndsTheChain) {
    AdsWorld w;
    // A key covers every unit that starts with it, so "rect-" makes rect-1 to rect-3 fail. All
    // formats are listed so that one body serves each parameter.
    w.fills({{"banner-", 0.0}, {"rect-", 0.0}, {"inter-", 0.0}});
    w.start();
    w.markRequests();
    GetParam().request(w.primary());
    w.seconds(2.0);
    // For "Rectangle" this gives "rect-", so the expected list is rect-1, rect-2, rect-3. The
    // comparison is of whole lists, so a fourth request within the two seconds would fail as well.
    const std::string kind = std::string(GetParam().name) == "Banner"      ? "banner-"
                             : std::string(GetParam().name) == "Rectangle" ? "rect-"
                                                                           : "inter-";
    EXPECT_EQ(unitsOf(w.requests(), GetParam().operation),
              (std::vector<std::string>{kind + "1", kind + "2", kind + "3"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, GoogleAdWaterfall, ::testing::ValuesIn(kWaterfalls),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GoogleAdConfiguration, WithIsTestTheAssetsUnitsAreIgnoredEvenWhenFilledIn) {
    AdsWorld w("test");
    w.start();
    // The fields keep their own values in test mode; the sample unit is put in when a request is
    // made, not written into these fields.
    EXPECT_EQ(w.primary().bannerId1, "banner-1");
    EXPECT_EQ(w.primary().intersitialId3, "inter-3");
    for (const auto& r : w.requests("primary")) EXPECT_EQ(r.find("cfg-"), std::string::npos) << r;
}

TEST(GoogleAdConfiguration, WithoutIsTestTheTenUnitsAreCopiedFromTheAsset) {
    AdsWorld w("real");
    w.start();
    GoogleAdController& c = w.primary();
    EXPECT_FALSE(c.enableTestAds);
    // The order here has to match the expected list below, entry by entry: banner, rectangle and
    // interstitial tiers, then rewarded.
    const std::vector<std::string> got{c.bannerId1,      c.bannerId2, c.bannerId3,      c.rectId1,
                                       c.rectId2,        c.rectId3,   c.intersitialId1, c.intersitialId2,
                                       c.intersitialId3, c.rewardedId};
    EXPECT_EQ(got, (std::vector<std::string>{
                       "cfg-banner-high", "cfg-banner-mid", "cfg-banner-low", "cfg-rect-high", "cfg-rect-mid",
                       "cfg-rect-low", "cfg-inter-high", "cfg-inter-mid", "cfg-inter-low", "cfg-rewarded"}));
    // The start-up interstitial already carries the asset's unit, which shows that the copy
    // happens before the first interstitial request.
    EXPECT_EQ(w.requests("load interstitial cfg-inter-high").size(), 1u);
}

/// A position text and where the view goes.
struct PositionCase {
    const char* text;
    ads::ScreenPosition position;
};

// PrintToString puts quotes round the text, so the empty case is visible in a failure message.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class GoogleAdPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(GoogleAdPosition, ABannerGoesWhereItsPositionTextSays) {
    AdsWorld w;
    w.start();
    w.primary().RequestBannerAd(GetParam().text, "banner");
    w.seconds(0.5);
    // A fatal check, because the next line dereferences the view.
    ASSERT_TRUE(w.primary().bannerView1);
    EXPECT_EQ(w.primary().bannerView1->position(), GetParam().position);
    const auto drawn = w.screen().drawnBanners();
    // The start-up banner was on screen too. One drawn banner means that the new tier-one request
    // replaced that view instead of adding a second.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].position, GetParam().position);
}

// The last three rows expect Top. "BottomLeft" differs from "bottomleft" only in case and still
// goes to Top, so matching is case-sensitive and unmatched text falls back to Top.
INSTANTIATE_TEST_SUITE_P(Texts, GoogleAdPosition,
                         ::testing::Values(PositionCase{"center", ads::ScreenPosition::Center},
                                           PositionCase{"bottomright", ads::ScreenPosition::BottomRight},
                                           PositionCase{"bottom", ads::ScreenPosition::Bottom},
                                           PositionCase{"bottomleft", ads::ScreenPosition::BottomLeft},
                                           PositionCase{"topleft", ads::ScreenPosition::TopLeft},
                                           PositionCase{"topright", ads::ScreenPosition::TopRight},
                                           PositionCase{"Top", ads::ScreenPosition::Top},
                                           PositionCase{"", ads::ScreenPosition::Top},
                                           PositionCase{"BottomLeft", ads::ScreenPosition::Top}),
                         [](const auto& p) {
                             // GoogleTest does not accept an empty parameter name, so the empty
                             // text needs a substitute.
                             std::string n = p.param.text;
                             return n.empty() ? std::string("Empty") : n;
                         });

// The caller's position and size reach tier one only. When banner-1 fails, tier two asks for its
// own fixed TopRight at 320x50, whatever was requested.
TEST(GoogleAdBanner, ASmartBannerAtTheBottomFallsBackToAStandardBannerAtTheTopRight) {
    AdsWorld w;
    w.fills({{"banner-1", 0.0}});
    w.start();
    w.markRequests();
    w.primary().RequestBannerAd("bottom", "smart");
    w.seconds(0.5);
    EXPECT_EQ(w.requests("load banner"),
              (std::vector<std::string>{"primary load banner banner-1 Bottom smart",
                                        "primary load banner banner-2 TopRight 320x50"}));
    EXPECT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-2"}));
    // The facade's flag is set by the tier that did load, here tier two.
    EXPECT_TRUE(w.facade().isAdmobBannerLoaded);
}

TEST(GoogleAdBanner, ARequestReplacesOnlyItsOwnTiersView) {
    AdsWorld w;
    w.fills({{"banner-1", 0.0}});
    w.start();
    // Start-up itself went through the fallback: banner-1 failed and tier two's view is the one on
    // screen.
    ASSERT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-2"}));
    // Entering at tier three leaves tier two's view alone, so both are drawn afterwards. A caller
    // that wants a single banner cannot rely on this call to clear the others.
    w.primary().RequestBannerAd3("topleft", "banner");
    w.seconds(0.5);
    EXPECT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-2", "banner-3"}));
}

TEST(GoogleAdRectangle, HiddenBeforeItLoadsItStaysHiddenAndItsFlagsAreStillSet) {
    AdsWorld w;
    w.start();
    w.primary().RequestRectAd("bottomleft");
    // The hide comes before any time has passed, so the load is still unanswered. The later answer
    // must set the loaded flags without bringing the rectangle up.
    w.primary().HideAdmobRect();
    w.seconds(0.5);
    EXPECT_TRUE(w.primary().isRectView1Loaded);
    EXPECT_TRUE(w.facade().isAdmobRectLoaded);
    EXPECT_EQ(w.logCount("SHOW-------------1"), 0);
    EXPECT_EQ(w.drawnUnits(), (std::vector<std::string>{"banner-1"}));
    EXPECT_EQ(w.logCount("HIDEFalse"), 1);
}

TEST(GoogleAdRectangle, AllThreeTiersFailingAreRequestedAtTheirPositionsAndTheFlagEndsFalse) {
    AdsWorld w;
    w.fills({{"rect-", 0.0}});
    w.start();
    w.markRequests();
    w.primary().RequestRectAd("topleft");
    w.seconds(1.0);
    // Only tier one uses the caller's TopLeft; tiers two and three go to BottomLeft regardless.
    EXPECT_EQ(w.requests("load rectangle"),
              (std::vector<std::string>{"primary load rectangle rect-1 TopLeft 300x250",
                                        "primary load rectangle rect-2 BottomLeft 300x250",
                                        "primary load rectangle rect-3 BottomLeft 300x250"}));
    EXPECT_FALSE(w.facade().isAdmobRectLoaded);
    for (const char* line : {"SHOWTrue", "RequestRectAd1True", "RequestRectAd2True", "RequestRectAd3True"})
        EXPECT_EQ(w.logCount(line), 1) << line;
}

TEST(GoogleAdRectangle, AFailureAfterTheHideDoesNotMoveOnToTheNextTier) {
    AdsWorld w;
    w.fills({{"rect-1", 0.0}});
    w.start();
    w.markRequests();
    w.primary().RequestRectAd("bottomleft");
    w.primary().HideAdmobRect();
    // One second is enough for all three tiers to fail in the test above, so a single request here
    // means the hide ended the chain.
    w.seconds(1.0);
    EXPECT_EQ(w.requests("load rectangle").size(), 1u);
}

// The parameter is the game's time scale. At 0 game time stands still, so a retry that still runs
// must be counting real time.
class GoogleAdInterstitialRetry : public ::testing::TestWithParam<float> {};

TEST_P(GoogleAdInterstitialRetry,
       WithNoTierLoadedTheSecondaryNetworkServesAndTierOneIsRetriedAfterFiveRealSeconds) {
    AdsWorld w;
    w.fills({{"inter-", 0.0}});
    w.start();
    eng::Time::setTimeScale(GetParam());
    w.markRequests();
    w.primary().ShowInterstitialAd();
    EXPECT_EQ(w.requests("show"), (std::vector<std::string>{"secondary show placement placement-inter"}));
    // Ends the secondary network's ad so that the wait runs without a full-screen ad; the case
    // with the ad left up has its own test below.
    w.endFullScreen(ads::FullScreenEnd::Close);
    w.markRequests();
    // 4.9 seconds and then 0.2 more make 5.1, which puts the five-second retry between the two
    // checks.
    w.seconds(4.9);
    EXPECT_TRUE(w.requests("load interstitial").empty());
    w.seconds(0.2);
    // Only the first unit is compared, since inter-1 fails again and lower tiers may already have
    // followed.
    EXPECT_EQ(unitsOf(w.requests(), "load interstitial").front(), "inter-1");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GoogleAdInterstitialRetry, ::testing::Values(1.0f, 0.0f),
                         [](const auto& p) { return p.param == 0.0f ? "Stopped" : "Normal"; });

TEST(GoogleAdInterstitial, TheRetryRunsInRealTimeWhileTheSecondaryInterstitialSuspendsTheGame) {
    AdsWorld w;
    w.fills({{"inter-", 0.0}});
    w.start();
    w.markRequests();
    w.primary().ShowInterstitialAd();
    ASSERT_EQ(w.fullScreenUnit(), "placement-inter");
    // The suspension is checked after a frame has run, not straight after the show call.
    w.frame();
    ASSERT_TRUE(w.engine.suspended());
    const eng::Ticks gameTime = w.engine.timeTicks();
    w.seconds(5.1);
    // The ad is still up: the game has not moved on, but the 5 s retry has run.
    EXPECT_EQ(w.fullScreenUnit(), "placement-inter");
    EXPECT_EQ(w.engine.timeTicks(), gameTime);
    EXPECT_EQ(unitsOf(w.requests(), "load interstitial").front(), "inter-1");
}

// The start-up chain has already moved on to inter-2, so the show call finds a loaded tier and has
// no reason to schedule a retry. Six seconds outlast the five-second delay.
TEST(GoogleAdInterstitial, TierTwoIsShownWhenTierOneFailedAndNoRetryFollows) {
    AdsWorld w;
    w.fills({{"inter-1", 0.0}});
    w.start();
    ASSERT_TRUE(w.primary().isInterstitial2Loaded);
    w.markRequests();
    w.primary().ShowInterstitialAd();
    EXPECT_EQ(w.fullScreenUnit(), "inter-2");
    w.seconds(6.0);
    EXPECT_TRUE(w.requests("load interstitial").empty());
}

TEST(GoogleAdInterstitial, ClosingTheShownInterstitialReplacesItWithANewTierOneRequest) {
    AdsWorld w;
    w.start();
    w.primary().ShowInterstitialAd();
    // Kept from before the close, so that the controller's field can be compared with the old ad
    // afterwards.
    auto shown = w.primary().interstitialAd1;
    w.markRequests();
    w.endFullScreen(ads::FullScreenEnd::Close);
    // The filter matches both operations, so this also fixes their order: the old ad is destroyed
    // before its replacement is requested.
    EXPECT_EQ(w.requests("interstitial"), (std::vector<std::string>{"primary destroy interstitial inter-1",
                                                                    "primary load interstitial inter-1"}));
    EXPECT_NE(w.primary().interstitialAd1, shown);
    // The replacement has to be answered before it can be shown.
    w.seconds(0.5);
    w.primary().ShowInterstitialAd();
    EXPECT_EQ(w.fullScreenUnit(), "inter-1");
}

TEST(GoogleAdNoAds, EntryPointsRequestNothingWhileHidesStillHide) {
    AdsWorld w;
    w.start();
    // Set after the start, so the start-up banner is on screen and the hide below has something to
    // remove.
    eng::Prefs::setInt("RemoveAds", 1);
    w.markRequests();
    GoogleAdController& c = w.primary();
    c.RequestBannerAd("topright", "banner");
    c.RequestInterstitialAd();
    c.ShowInterstitialAd();
    c.ShowAdmobBanner();
    c.RequestRectAd("bottomleft");
    // Longer than the five-second retry, so this also proves that the refused interstitial
    // scheduled none and did not turn to the secondary network.
    w.seconds(6.0);
    EXPECT_TRUE(w.requests().empty()) << w.requests().front();
    // The rectangle's show flag is set even though no request is made.
    EXPECT_TRUE(c.show);
    c.HideAdmobBanner();
    EXPECT_TRUE(w.drawnUnits().empty());
    // The hide writes to the request log too, so the log is marked again before the rewarded
    // request.
    w.markRequests();
    // Rewarded ads are not covered by the no-ads flag.
    c.RequestAndLoadRewardedAd();
    EXPECT_EQ(w.requests("load rewarded").size(), 1u);
}

}  // namespace

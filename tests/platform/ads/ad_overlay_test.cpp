// The layout of the ad networks' screen model: where banners and rectangles go,
// and which controls a full-screen ad offers as time passes.

#include "platform/ads/ad_overlay.h"

#include <gtest/gtest.h>

namespace {

using ads::AdOverlayBox;

// Checks the step from the ad screen model to what is drawn and clicked, with models filled in by
// hand so that no network or engine is needed. layoutAdOverlay() takes a model, the seconds a
// full-screen ad has been up and an optional loading text, and returns boxes, covered areas and
// whether input is blocked. adOverlayActionAt() then answers from those boxes what a click at a
// point does. Positions are on a 1280 by 720 canvas with y growing downwards.
ads::AdScreen withBanner(ads::ViewSize size, ads::ScreenPosition position) {
    ads::AdScreen s;
    ads::BannerOnScreen b;
    b.size = size;
    b.position = position;
    // Both flags are needed for a view to be drawn; a test that wants it gone clears one of them.
    b.loaded = b.shown = true;
    s.banners.push_back(b);
    return s;
}

struct PlaceCase {
    const char* name;
    ads::ViewSize size;
    ads::ScreenPosition position;
    // Opposite corners on the canvas: top left and bottom right.
    glm::vec2 min, max;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class AdOverlayPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(AdOverlayPlacement, ViewsSitAtTheirPositionAndSize) {
    const auto overlay = ads::layoutAdOverlay(withBanner(GetParam().size, GetParam().position), 0);
    ASSERT_EQ(overlay.boxes.size(), 1u);
    EXPECT_EQ(overlay.boxes[0].min, GetParam().min);
    EXPECT_EQ(overlay.boxes[0].max, GetParam().max);
    EXPECT_NE(overlay.boxes[0].text.find("TEST AD"), std::string::npos);
    // A banner leaves the game playable and only reports the area it covers.
    EXPECT_FALSE(overlay.blocksInput);
    ASSERT_EQ(overlay.covered.size(), 1u);
}

// Ad sizes are scaled by 1.5 on the canvas. A 320 by 50 banner becomes 480 by 75, so at the top
// right it starts at 1280 - 480 = 800. The smart banner has width 0 and takes the full 1280. The
// 300 by 250 rectangle becomes 450 by 375, and centred it starts at (1280 - 450) / 2 = 415 and
// (720 - 375) / 2 = 172.5.
INSTANTIATE_TEST_SUITE_P(
    Views, AdOverlayPlacement,
    ::testing::Values(
        PlaceCase{"BannerTopRight", {320, 50, false}, ads::ScreenPosition::TopRight, {800, 0}, {1280, 75}},
        PlaceCase{"SmartBannerBottom", {0, 50, true}, ads::ScreenPosition::Bottom, {0, 645}, {1280, 720}},
        PlaceCase{
            "RectangleBottomLeft", {300, 250, false}, ads::ScreenPosition::BottomLeft, {0, 345}, {450, 720}},
        PlaceCase{"BannerTop", {320, 50, false}, ads::ScreenPosition::Top, {400, 0}, {880, 75}},
        PlaceCase{
            "RectangleCenter", {300, 250, false}, ads::ScreenPosition::Center, {415, 172.5f}, {865, 547.5f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AdOverlay, AHiddenOrUnloadedViewIsNotDrawn) {
    auto screen = withBanner({320, 50, false}, ads::ScreenPosition::Top);
    // The view stays loaded, so it is the shown flag alone that removes it.
    screen.banners[0].shown = false;
    EXPECT_TRUE(ads::layoutAdOverlay(screen, 0).boxes.empty());
}

ads::AdScreen withFullScreen(ads::FullScreenKind kind) {
    ads::AdScreen s;
    ads::FullScreenOnScreen f;
    f.kind = kind;
    f.unit = "unit";
    // Two different times, so that the close delay of an interstitial can't be mistaken for the
    // length of a rewarded video.
    f.closeButtonSeconds = 2;
    f.videoSeconds = 5;
    s.fullScreen = f;
    return s;
}

// Points that lie inside the close and skip buttons while these are offered; the same points must
// give no action when they are not.
const glm::vec2 kClose{1230, 50};
const glm::vec2 kSkip{1200, 680};

TEST(AdOverlay, AnInterstitialOffersItsCloseButtonOnlyAfterItsDelayAndBlocksInput) {
    const auto screen = withFullScreen(ads::FullScreenKind::Interstitial);
    const auto early = ads::layoutAdOverlay(screen, 1.0);
    EXPECT_TRUE(early.blocksInput);
    EXPECT_EQ(ads::adOverlayActionAt(early, kClose), AdOverlayBox::Action::None);
    // Exactly at the delay of 2 s, so the limit itself already counts as passed.
    const auto later = ads::layoutAdOverlay(screen, 2.0);
    EXPECT_EQ(ads::adOverlayActionAt(later, kClose), AdOverlayBox::Action::Close);
    // The ad takes the click without acting on it, so only the button closes it.
    EXPECT_EQ(ads::adOverlayActionAt(later, {640, 360}), AdOverlayBox::Action::None);
}

TEST(AdOverlay, ARewardedVideoCountsDownWithSkipThenOffersClose) {
    const auto screen = withFullScreen(ads::FullScreenKind::Rewarded);
    const auto playing = ads::layoutAdOverlay(screen, 1.2);
    EXPECT_EQ(ads::adOverlayActionAt(playing, kSkip), AdOverlayBox::Action::Skip);
    EXPECT_EQ(ads::adOverlayActionAt(playing, kClose), AdOverlayBox::Action::None);
    bool countdown = false;
    // The remaining time is rounded up: 5 - 1.2 = 3.8 shows as 4.
    for (const auto& b : playing.boxes) countdown = countdown || b.text == "Reward in 4 s";
    EXPECT_TRUE(countdown);
    // At the full length of the video Close takes over from Skip, so the two are not offered
    // together.
    const auto done = ads::layoutAdOverlay(screen, 5.0);
    EXPECT_EQ(ads::adOverlayActionAt(done, kClose), AdOverlayBox::Action::Close);
    EXPECT_EQ(ads::adOverlayActionAt(done, kSkip), AdOverlayBox::Action::None);
}

// Strict comparisons, so boxes that merely share an edge don't overlap: one ending at y 75 and one
// starting there are apart.
bool overlapping(const AdOverlayBox& a, const AdOverlayBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The loading panel goes where no banner is, low in the free part so that the game's own
// panel above it keeps its middle; the game's controls keep clear of it as of a banner.
TEST(AdOverlay, TheLoadingPanelStacksOnNoBannerAndTheGameKeepsClearOfIt) {
    const auto without = ads::layoutAdOverlay(ads::AdScreen{}, 0);
    EXPECT_TRUE(without.boxes.empty());
    ads::AdScreen both = withBanner({320, 50, false}, ads::ScreenPosition::TopRight);
    // Banners in opposite corners leave the panel less room than the single one.
    both.banners.push_back(withBanner({300, 250, false}, ads::ScreenPosition::BottomLeft).banners[0]);
    for (const ads::AdScreen& screen : {withBanner({320, 50, false}, ads::ScreenPosition::TopRight), both}) {
        SCOPED_TRACE(screen.banners.size());
        const auto with = ads::layoutAdOverlay(screen, 0, std::string("Loading ad..."));
        ASSERT_EQ(with.boxes.size(), screen.banners.size() + 1);
        // Over banners the panel comes last in the boxes, and its area last in the covered list.
        const AdOverlayBox& panel = with.boxes.back();
        EXPECT_EQ(panel.role, AdOverlayBox::Role::Loading);
        EXPECT_EQ(panel.text, "Loading ad...");
        // Stops before the panel itself, which would overlap with itself.
        for (size_t i = 0; i + 1 < with.boxes.size(); ++i)
            EXPECT_FALSE(overlapping(panel, with.boxes[i])) << i;
        EXPECT_GE(panel.min.x, 0);
        EXPECT_LE(panel.max.x, ads::kAdCanvas.x);
        EXPECT_GT(panel.min.y, ads::kAdCanvas.y / 2) << "below the middle, where the game's own panel is";
        EXPECT_LE(panel.max.y, ads::kAdCanvas.y);
        EXPECT_FALSE(with.blocksInput);
        // The panel counts as covered just as a banner does, which is how the game learns to keep
        // its controls away from it.
        ASSERT_EQ(with.covered.size(), screen.banners.size() + 1);
        EXPECT_EQ(with.covered.back().min, panel.min);
    }
}

TEST(AdOverlay, TheLoadingPanelGoesUnderAFullScreenAd) {
    const auto overlay = ads::layoutAdOverlay(withFullScreen(ads::FullScreenKind::Interstitial), 0,
                                              std::string("Loading ad..."));
    ASSERT_FALSE(overlay.boxes.empty());
    // Boxes are listed from the bottom up, so coming first puts the panel beneath the ad.
    EXPECT_EQ(overlay.boxes[0].role, AdOverlayBox::Role::Loading);
    EXPECT_EQ(overlay.boxes[1].role, AdOverlayBox::Role::FullScreen);
}

}  // namespace

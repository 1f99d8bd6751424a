// The window's drawing of the ad networks' screen model: the banners' and the loading panel's
// areas are kept clear of the game's own controls, and the overlay's buttons are clicked by
// their action.

#include "app/desktop/ad_overlay_view.h"

#include <gtest/gtest.h>

namespace {

TEST(AdOverlayView, TheBannersAndTheLoadingPanelKeepTheGamesControlsAway) {
    ads::AdScreen screen;
    ads::BannerOnScreen banner;
    banner.size = {320, 50, false};
    banner.position = ads::ScreenPosition::TopRight;
    banner.loaded = banner.shown = true;
    screen.banners.push_back(banner);
    const auto overlay = app::toUiOverlay(ads::layoutAdOverlay(screen, 0, std::string("Loading ad...")));
    ASSERT_EQ(overlay.boxes.size(), 2u);
    EXPECT_EQ(overlay.keepClear.size(), 2u);
    EXPECT_FALSE(overlay.blocksInput);
    EXPECT_EQ(overlay.boxes[0].clickId, -1);
}

TEST(AdOverlayView, ButtonsAreClickedByTheirAction) {
    ads::AdScreen screen;
    screen.fullScreen = ads::FullScreenOnScreen{};
    screen.fullScreen->closeButtonSeconds = 1.0;
    const auto overlay = app::toUiOverlay(ads::layoutAdOverlay(screen, 2.0));
    EXPECT_TRUE(overlay.blocksInput);
    int closes = 0;
    for (const auto& box : overlay.boxes)
        if (box.clickId == static_cast<int>(ads::AdOverlayBox::Action::Close)) ++closes;
    EXPECT_EQ(closes, 1);
}

}  // namespace

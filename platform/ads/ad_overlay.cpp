/*
 * Turns the ad screen model into a flat list of boxes in canvas pixels, and turns clicks on those
 * boxes back into ad endings. layoutAdOverlay places the banners first, then fits the loading
 * panel around them, then puts the full-screen ad on top; that order serves both drawing and the
 * hit test, which searches from the back. The layout keeps no state, so it has to be built again
 * as time passes for countdowns to move. applyAdOverlayClicks takes the clicked actions to the
 * simulation, which ends the ad.
 */
#include "platform/ads/ad_overlay.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_overlay.h"
#include "platform/ads/ad_network_simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace ads {

namespace {

using Box = AdOverlayBox;

// A 320x50 banner becomes 480x75 canvas pixels and a 300x250 rectangle 450x375. A smart banner has
// width 0, so it takes the canvas width instead.
glm::vec2 viewSize(const BannerOnScreen& b) {
    const float height = static_cast<float>(b.size.height) * kPixelsPerPoint;
    if (b.size.smart) return {kAdCanvas.x, height};
    return {static_cast<float>(b.size.width) * kPixelsPerPoint, height};
}

// Works from the space left over once the view is placed: a 480x75 view leaves 800x645, so
// TopRight starts at (800, 0) and Bottom at (400, 645).
glm::vec2 cornerFor(ScreenPosition position, glm::vec2 size) {
    const glm::vec2 free = kAdCanvas - size;
    switch (position) {
        case ScreenPosition::Top: return {free.x / 2, 0};
        case ScreenPosition::Bottom: return {free.x / 2, free.y};
        case ScreenPosition::TopLeft: return {0, 0};
        case ScreenPosition::TopRight: return {free.x, 0};
        case ScreenPosition::BottomLeft: return {0, free.y};
        case ScreenPosition::BottomRight: return free;
        case ScreenPosition::Center: return free / 2.0f;
    }
    return {0, 0};
}

/// The loading panel's size: wide and tall enough for its text in the large font.
constexpr glm::vec2 kLoadingPanelSize{440, 120};
/// Space between the loading panel and the banners or the canvas's edge.
constexpr float kLoadingPanelMargin = 24;

/// The loading panel's area: at the foot of the largest part of the canvas the banners leave
/// free, in its middle, so it stacks on no banner and leaves the game's panel above it room.
std::pair<glm::vec2, glm::vec2> loadingPanelArea(const std::vector<Box>& banners) {
    // Each banner is grown by the margin on every side, so an area clear of these boxes already
    // keeps its distance from the banners themselves.
    std::vector<eng::CanvasRect> taken;
    taken.reserve(banners.size());
    for (const Box& b : banners)
        taken.push_back({b.min - glm::vec2(kLoadingPanelMargin), b.max + glm::vec2(kLoadingPanelMargin)});
    eng::CanvasRect free = eng::largestClearArea({{0, 0}, kAdCanvas}, taken);
    // When the clear area cannot hold the panel, the whole canvas is used, so the panel still gets
    // a place.
    if (free.size().x < kLoadingPanelSize.x || free.size().y < kLoadingPanelSize.y)
        free = {{0, 0}, kAdCanvas};
    const float middle = (free.min.x + free.max.x) / 2;
    // The cap at 696 keeps the margin to the canvas's edge. With no banners the panel spans (420,
    // 576) to (860, 696); with a 480x75 banner at the bottom, whose grown box starts at 621, the
    // panel's foot moves up to 621.
    const float bottom = std::min(free.max.y, kAdCanvas.y - kLoadingPanelMargin);
    return {{middle - kLoadingPanelSize.x / 2, bottom - kLoadingPanelSize.y},
            {middle + kLoadingPanelSize.x / 2, bottom}};
}

/// Whole seconds left, rounded up, so the countdown reads 5 .. 1.
int secondsLeft(double total, double elapsed) {
    // With 5 s in total, 0.1 s elapsed reads 5 and 2 s elapsed reads 3. The small subtraction
    // stops a rounding error just above a whole number from showing one second too many, and the
    // lower bound holds the result at 0 after the end.
    return std::max(0, static_cast<int>(std::ceil(total - elapsed - 1e-9)));
}

// The background is pushed first and the controls last, so the controls are drawn over it and
// found first by the hit test.
void addFullScreen(AdOverlay& out, const FullScreenOnScreen& ad, double elapsed) {
    const bool rewarded = ad.kind == FullScreenKind::Rewarded;
    out.boxes.push_back({Box::Role::FullScreen, {0, 0}, kAdCanvas, "", Box::Action::None});
    out.boxes.push_back({Box::Role::Caption,
                         {0, 240},
                         {kAdCanvas.x, 330},
                         rewarded ? "TEST AD - rewarded video" : "TEST AD - interstitial",
                         Box::Action::None});
    out.boxes.push_back({Box::Role::Caption,
                         {0, 340},
                         {kAdCanvas.x, 380},
                         fmt::format("{} network, {}", networkName(ad.network), ad.unit),
                         Box::Action::None});

    const glm::vec2 closeMin{kAdCanvas.x - 90, 20}, closeMax{kAdCanvas.x - 20, 90};
    if (!rewarded) {
        // Uses the same tolerance as secondsLeft, so the X takes over as the countdown would reach
        // 0. A delay of 0 shows the X at once.
        if (elapsed + 1e-9 >= ad.closeButtonSeconds)
            out.boxes.push_back({Box::Role::Button, closeMin, closeMax, "X", Box::Action::Close});
        else
            out.boxes.push_back({Box::Role::Countdown, closeMin, closeMax,
                                 std::to_string(secondsLeft(ad.closeButtonSeconds, elapsed)),
                                 Box::Action::None});
        return;
    }
    // One rounded value picks both the text and the button, so the skip button goes in the same
    // layout in which the reward text appears. The two buttons carry different actions because
    // skipping forfeits the reward.
    const int left = secondsLeft(ad.videoSeconds, elapsed);
    if (left > 0) {
        out.boxes.push_back({Box::Role::Countdown,
                             {0, 420},
                             {kAdCanvas.x, 470},
                             fmt::format("Reward in {} s", left),
                             Box::Action::None});
        out.boxes.push_back({Box::Role::Button,
                             {kAdCanvas.x - 200, kAdCanvas.y - 90},
                             {kAdCanvas.x - 20, kAdCanvas.y - 20},
                             "Skip",
                             Box::Action::Skip});
    } else {
        out.boxes.push_back(
            {Box::Role::Countdown, {0, 420}, {kAdCanvas.x, 470}, "Reward earned", Box::Action::None});
        out.boxes.push_back({Box::Role::Button, closeMin, closeMax, "X", Box::Action::Close});
    }
}

}  // namespace

AdOverlay layoutAdOverlay(const AdScreen& screen, double fullScreenSeconds,
                          const std::optional<std::string>& loadingText) {
    AdOverlay out;
    for (const auto& b : screen.drawnBanners()) {
        const glm::vec2 size = viewSize(b);
        const glm::vec2 corner = cornerFor(b.position, size);
        const bool rectangle = !b.size.smart && b.size.width == 300 && b.size.height == 250;
        Box box{Box::Role::Banner, corner, corner + size,
                fmt::format("TEST AD - {} {}", rectangle ? "medium rectangle" : "banner",
                            b.network == Network::Secondary ? "(secondary network)" : ""),
                Box::Action::None};
        // A primary banner has an empty network part, which leaves a space at the end of the text;
        // this trims it.
        box.text.erase(box.text.find_last_not_of(' ') + 1);
        // The copy has to be taken before the box is moved into the drawing list.
        out.covered.push_back(box);
        out.boxes.push_back(std::move(box));
    }
    if (loadingText) {
        // At this point covered holds just the banners; the panel joins it afterwards, so it is
        // never asked to avoid itself.
        const auto [min, max] = loadingPanelArea(out.covered);
        out.boxes.push_back({Box::Role::Loading, min, max, *loadingText, Box::Action::None});
        out.covered.push_back(out.boxes.back());
    }
    if (screen.fullScreen) {
        out.blocksInput = true;
        addFullScreen(out, *screen.fullScreen, fullScreenSeconds);
    }
    return out;
}

// Searches from the topmost box down and looks at buttons alone, so captions and backgrounds
// neither answer nor stop the search.
AdOverlayBox::Action adOverlayActionAt(const AdOverlay& overlay, glm::vec2 canvasPoint) {
    for (auto it = overlay.boxes.rbegin(); it != overlay.boxes.rend(); ++it)
        if (it->role == Box::Role::Button && it->contains(canvasPoint)) return it->action;
    return Box::Action::None;
}

// Looks the simulation up without creating it, so an engine that has not used ads reports false.
bool adCoversGame(const eng::Engine& engine) {
    const auto* network = engine.system<AdNetworkSimulation>();
    return network && network->fullScreenShowing();
}

bool applyAdOverlayClicks(const eng::Engine& engine, const std::vector<int>& clickIds) {
    auto* network = engine.system<AdNetworkSimulation>();
    if (!network) return false;
    for (int id : clickIds) {
        // An id that matches neither button is passed over. The first Close or Skip decides the
        // result and later ids are ignored, so one batch of clicks ends at most one ad, even if an
        // end handler shows another straight away.
        const auto action = static_cast<AdOverlayBox::Action>(id);
        if (action == AdOverlayBox::Action::Close || action == AdOverlayBox::Action::Skip) {
            // A click on a button of the overlay drawn last frame: its ad may have ended since.
            return network
                ->endFullScreen(action == AdOverlayBox::Action::Close ? FullScreenEnd::Close
                                                                      : FullScreenEnd::Skip)
                .ok();
        }
    }
    return false;
}

}  // namespace ads

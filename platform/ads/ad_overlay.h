#pragma once
// The layout of the simulated ad networks' screen model (ad_screen.h), as the window draws it
// above the game's UI: banner strips and medium rectangles at their positions, and the
// full-screen ad with its controls: an interstitial's close button after a short delay, a
// rewarded video's countdown with a skip button (and a close button once the reward is
// earned). Every box is marked as a test ad. A loading panel the game shows before an
// interstitial is laid out here too, in the canvas's part that the banners leave free, and
// the game's own controls keep clear of it as of the banners: the panels of one moment never
// stack. Laid out on the UI's 1280x720 reference canvas, without a display, so the layout and
// its hit test are tested headless; the window's colours and drawing are the window's own.
//
// Views are sized in density-independent points at `kPixelsPerPoint` canvas pixels each, as
// on a phone held sideways.

#include "platform/ads/ad_screen.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace ads {

struct AdOverlayBox {
    enum class Action { None, Close, Skip };
    enum class Role { Banner, Loading, FullScreen, Caption, Countdown, Button };
    Role role = Role::Banner;
    glm::vec2 min{0.0f};  ///< top-left corner, canvas pixels
    glm::vec2 max{0.0f};  ///< bottom-right corner
    std::string text;
    /// Buttons: what a click on it does.
    Action action = Action::None;
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

struct AdOverlay {
    /// In drawing order: banners, the loading panel, then the full-screen ad and its captions
    /// and buttons.
    std::vector<AdOverlayBox> boxes;
    /// A full-screen ad is up: nothing beneath it takes input.
    bool blocksInput = false;
    /// Canvas areas the banners and the loading panel cover, which the game's own controls
    /// keep clear of.
    std::vector<AdOverlayBox> covered;
};

inline constexpr glm::vec2 kAdCanvas{1280.0f, 720.0f};
inline constexpr float kPixelsPerPoint = 1.5f;

/// The overlay for `screen`, the full-screen ad having shown for `fullScreenSeconds`; with a
/// `loadingText` (the facade's loading panel is up), that text in a panel at the foot of the
/// canvas's largest part that no banner covers, which does not block input.
AdOverlay layoutAdOverlay(const AdScreen& screen, double fullScreenSeconds,
                          const std::optional<std::string>& loadingText = std::nullopt);

/// The action of the button under `canvasPoint`; None where there is none.
AdOverlayBox::Action adOverlayActionAt(const AdOverlay& overlay, glm::vec2 canvasPoint);

/// True while a full-screen ad of `engine`'s networks covers the game.
bool adCoversGame(const eng::Engine& engine);

/// Ends the full-screen ad as the clicked overlay buttons say (close or skip); a click id is
/// an `AdOverlayBox::Action`. Returns true when one was ended.
bool applyAdOverlayClicks(const eng::Engine& engine, const std::vector<int>& clickIds);

}  // namespace ads

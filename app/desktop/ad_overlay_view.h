#pragma once
// How the window draws the ad networks' screen model (platform/ads/ad_overlay.h) over the
// game's UI: the colours and text sizes of each box, the overlay's buttons as click ids, and
// the game's ad loading panel (its text while the ad facade shows it, drawn by the overlay
// in place of the UI's own drawing of it).

#include "engine/ui/ui_overlay.h"
#include "platform/ads/ad_overlay.h"

namespace eng {
class Engine;
}

namespace app {

/// The overlay in the window's terms: colours, and buttons whose click id is their action.
eng::UiOverlay toUiOverlay(const ads::AdOverlay& overlay);

/// The window's overlay for what `engine`'s ad networks show now (empty without networks).
eng::UiOverlay adOverlayOf(const eng::Engine& engine);

}  // namespace app

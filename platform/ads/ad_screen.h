#pragma once
// What the simulated ad networks have on screen: banner views (banners and medium
// rectangles) with their size, position and visibility, and the one full-screen ad that may
// be showing. The window draws this model above the game's UI; tests and the scenario
// driver read it. Main thread only.

#include "engine/core/time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ads {

/// Where a view sits on the screen.
enum class ScreenPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
/// "Top", "Bottom", "TopLeft", ... for logs and messages.
const char* positionName(ScreenPosition position);

/// A view's size in density-independent points; `smart` spans the screen's full width at a
/// height the network chooses (`height`), and its `width` is 0.
struct ViewSize {
    int width = 320;
    int height = 50;
    bool smart = false;
    friend bool operator==(const ViewSize&, const ViewSize&) = default;
};
/// "320x50", or "smart" for a full-width banner.
std::string sizeName(const ViewSize& size);

enum class Network { Primary, Secondary };
const char* networkName(Network network);

/// One banner or medium-rectangle view that exists.
struct BannerOnScreen {
    std::uint64_t id = 0;
    Network network = Network::Primary;
    std::string unit;
    ViewSize size;
    ScreenPosition position = ScreenPosition::Top;
    bool loaded = false;
    /// Shown and not hidden since; it is drawn only when also loaded.
    bool shown = false;
    bool drawn() const { return loaded && shown; }
};

enum class FullScreenKind { Interstitial, Rewarded };

/// The full-screen ad on top of everything.
struct FullScreenOnScreen {
    std::uint64_t id = 0;
    Network network = Network::Primary;
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string unit;
    /// Unscaled engine time at which it appeared.
    eng::Ticks shownAt = 0;
    /// Interstitials: the close button appears this long after the ad.
    double closeButtonSeconds = 0.0;
    /// Rewarded videos: length of the video; the reward is earned when it has played.
    double videoSeconds = 0.0;
};

/// How a player (or a script) ends the full-screen ad.
enum class FullScreenEnd {
    /// The close button: an interstitial closes; a rewarded video counts as watched only if
    /// its countdown has run out.
    Close,
    /// The skip button: a rewarded video ends without its reward.
    Skip,
    /// Watched to the end: a rewarded video earns its reward, then closes.
    Complete,
};

struct AdScreen {
    std::vector<BannerOnScreen> banners;
    std::optional<FullScreenOnScreen> fullScreen;
    /// Views that are drawn now, in creation order.
    std::vector<BannerOnScreen> drawnBanners() const;
};

}  // namespace ads

/*
 * Gives the screen model's values their log names and filters its banners down to the visible
 * ones.
 */
#include "platform/ads/ad_screen.h"

#include <fmt/format.h>

namespace ads {

const char* positionName(ScreenPosition position) {
    switch (position) {
        case ScreenPosition::Top: return "Top";
        case ScreenPosition::Bottom: return "Bottom";
        case ScreenPosition::TopLeft: return "TopLeft";
        case ScreenPosition::TopRight: return "TopRight";
        case ScreenPosition::BottomLeft: return "BottomLeft";
        case ScreenPosition::BottomRight: return "BottomRight";
        case ScreenPosition::Center: return "Center";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

std::string sizeName(const ViewSize& size) {
    return size.smart ? std::string("smart") : fmt::format("{}x{}", size.width, size.height);
}

const char* networkName(Network network) { return network == Network::Primary ? "primary" : "secondary"; }

// Returns copies, so the result stays valid when banners are added or removed later. A banner that
// is shown but still loading is left out.
std::vector<BannerOnScreen> AdScreen::drawnBanners() const {
    std::vector<BannerOnScreen> out;
    for (const auto& b : banners)
        if (b.drawn()) out.push_back(b);
    return out;
}

}  // namespace ads

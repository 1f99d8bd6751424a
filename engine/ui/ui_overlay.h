#pragma once
// An overlay above the whole UI, supplied each frame by whoever owns the window: boxes with
// text, some of them buttons, on the UI's 1280x720 reference canvas. While an overlay blocks
// input, nothing beneath it takes the pointer. The canvas areas it keeps clear (banners, a
// loading panel) are where the UI's own placed elements must not be: the UI is laid out in
// the part of the window they leave free (`fitClearOf`), moved there whole and made smaller
// where it must be, so its elements keep their order and never fall onto one another.

#include "engine/ui/ui_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

/// An axis-aligned area, in canvas pixels (y down), or in window pixels where said.
struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    glm::vec2 size() const { return max - min; }
    /// True when the two share an area (touching edges do not).
    bool overlaps(const CanvasRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

struct OverlayBox {
    CanvasRect rect;
    glm::vec4 fill{0.0f};    ///< RGBA 0..1; alpha 0 draws no fill
    glm::vec4 border{0.0f};  ///< RGBA 0..1; alpha 0 draws no border
    glm::vec4 textColor{1.0f};
    std::string text;        ///< centred in the box
    float textScale = 1.0f;  ///< > 1.25 uses the large font
    /// 0 or more: the box is a button and a click on it is reported with this id.
    int clickId = -1;
};

struct UiOverlay {
    std::vector<OverlayBox> boxes;  ///< drawn in order, over the UI
    bool blocksInput = false;
    std::vector<CanvasRect> keepClear;
    /// Objects of the UI that the overlay draws in its own place: the UI leaves them out.
    std::vector<Ref<GameObject>> drawnHere;
};

/// The largest area (by surface) of `bounds` that overlaps none of `obstacles`; the first
/// found of equal ones, scanning from the top left. Empty (zero size) when none is left.
CanvasRect largestClearArea(const CanvasRect& bounds, const std::vector<CanvasRect>& obstacles);

/// Where content is put to keep clear of the obstacles: a point p of it goes to
/// `offset + p * scale`.
struct ClearFit {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return offset + p * scale; }
    bool moves() const { return scale != 1.0f || offset != glm::vec2(0.0f); }
};

/// Lays content whose elements lie within `content` out inside `bounds` (the window) and
/// clear of every obstacle. Content already clear and inside stays where it is. Otherwise
/// it goes into the clear area of `bounds` where it can stay largest (at most its own
/// size), as near its own place as that area allows; of areas that allow the same size,
/// the one that moves it least. Content that no clear area can take stays where it is.
ClearFit fitClearOf(const CanvasRect& content, const CanvasRect& bounds,
                    const std::vector<CanvasRect>& obstacles);

}  // namespace eng

#pragma once
// An overlay above the whole UI, supplied each frame by whoever owns the window: boxes with
// text, some of them buttons, on the UI's 1280x720 reference canvas. While an overlay blocks
// input, nothing beneath it takes the pointer. The canvas areas it keeps clear are where the
// UI's own placed elements must not sit: they are moved out of them (`keepPlacedItemsClear`).

#include "engine/ui/ui_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

/// An axis-aligned area of the canvas, in canvas pixels (y down).
struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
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
};

/// Distance in canvas pixels kept between a moved element's centre and the area it left.
inline constexpr float kKeepClearMargin = 40.0f;

/// Moves every placed element (not the backdrop boxes, which follow their elements) whose
/// centre lies within an area of `keepClear`, grown by the margin: below an area that
/// touches the canvas's top edge, above one that does not.
void keepPlacedItemsClear(UiLayout& layout, const std::vector<CanvasRect>& keepClear);

}  // namespace eng

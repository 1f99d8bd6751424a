#include "engine/ui/ui_overlay.h"

namespace eng {

void keepPlacedItemsClear(UiLayout& layout, const std::vector<CanvasRect>& keepClear) {
    for (const CanvasRect& area : keepClear) {
        const CanvasRect grown{area.min - glm::vec2(kKeepClearMargin),
                               area.max + glm::vec2(kKeepClearMargin)};
        const bool fromTop = area.min.y <= 0.0f;
        for (UiItem& item : layout.placed) {
            if (item.kind == UiItem::Kind::Box || !grown.contains(item.position)) continue;
            item.position.y = fromTop ? grown.max.y : grown.min.y;
        }
    }
}

}  // namespace eng

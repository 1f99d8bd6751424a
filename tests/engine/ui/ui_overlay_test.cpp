// Keeping the UI's placed elements out of the areas an overlay covers.

#include "engine/ui/ui_overlay.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Builds a layout of bare buttons, one per position in the same order, so placed[i] answers to
// positions[i].
UiLayout layoutWith(std::vector<glm::vec2> positions) {
    UiLayout l;
    for (auto p : positions) {
        UiItem item;
        item.kind = UiItem::Kind::Button;
        item.position = p;
        l.placed.push_back(item);
    }
    return l;
}

TEST(KeepPlacedItemsClear, ElementsUnderATopStripMoveBelowItAndOthersStay) {
    UiLayout l = layoutWith({{1210, 40}, {1075, 40}, {640, 40}, {1210, 400}});
    // The strip ends at y = 75 and items are put 40 beyond its edge: 75 + 40 = 115. Only y
    // changes. The third item lies left of x = 800 and the fourth far below, so both stay.
    keepPlacedItemsClear(l, {CanvasRect{{800, 0}, {1280, 75}}});
    EXPECT_EQ(l.placed[0].position, glm::vec2(1210, 115));
    EXPECT_EQ(l.placed[1].position, glm::vec2(1075, 115));
    EXPECT_EQ(l.placed[2].position, glm::vec2(640, 40));
    EXPECT_EQ(l.placed[3].position, glm::vec2(1210, 400));
}

TEST(KeepPlacedItemsClear, ElementsOverABottomAreaMoveAboveItAndBoxesStay) {
    UiLayout l = layoutWith({{120, 640}, {500, 700}});
    UiItem box;
    box.kind = UiItem::Kind::Box;
    box.position = {120, 640};
    l.placed.push_back(box);
    // This area reaches down to y = 720, so the button goes above its top edge: 345 - 40 = 305.
    // The box has the same position but is left alone because of its kind.
    keepPlacedItemsClear(l, {CanvasRect{{0, 345}, {450, 720}}});
    EXPECT_EQ(l.placed[0].position, glm::vec2(120, 305));
    EXPECT_EQ(l.placed[1].position, glm::vec2(500, 700));
    EXPECT_EQ(l.placed[2].position, glm::vec2(120, 640));
}

}  // namespace
}  // namespace eng

// Laying the UI out in the part of the window that an overlay's areas leave free.

#include "engine/ui/ui_overlay.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

const CanvasRect kWindow{{0, 0}, {1280, 720}};
const CanvasRect kBanner{{800, 0}, {1280, 75}};
const CanvasRect kRectangle{{0, 345}, {450, 720}};

CanvasRect fitted(const CanvasRect& content, const ClearFit& fit) {
    return {fit.apply(content.min), fit.apply(content.max)};
}

TEST(FitClearOf, ContentAlreadyClearStaysWhereItIs) {
    const ClearFit fit = fitClearOf({{500, 200}, {780, 500}}, kWindow, {kBanner, kRectangle});
    EXPECT_FALSE(fit.moves());
}

TEST(FitClearOf, ContentUnderATopStripMovesBelowItWholeAndKeepsItsSizeWhenThereIsRoom) {
    const CanvasRect content{{900, 30}, {1200, 300}};
    const ClearFit fit = fitClearOf(content, kWindow, {kBanner});
    EXPECT_EQ(fit.scale, 1.0f);
    const CanvasRect moved = fitted(content, fit);
    EXPECT_FALSE(moved.overlaps(kBanner));
    // The least move that clears it: straight down to the strip's lower edge.
    EXPECT_EQ(moved.min, glm::vec2(900, 75));
}

// The whole canvas's content beside a banner and a medium rectangle: it shrinks into the
// largest clear part, in one piece, so its rows stay apart.
TEST(FitClearOf, ContentFillingTheWindowShrinksIntoTheFreePartAndStaysInside) {
    const CanvasRect content{{40, 20}, {1240, 700}};
    const ClearFit fit = fitClearOf(content, kWindow, {kBanner, kRectangle});
    EXPECT_LT(fit.scale, 1.0f);
    EXPECT_GT(fit.scale, 0.6f);
    const CanvasRect moved = fitted(content, fit);
    EXPECT_FALSE(moved.overlaps(kBanner));
    EXPECT_FALSE(moved.overlaps(kRectangle));
    EXPECT_GE(moved.min.x, 0.0f);
    EXPECT_GE(moved.min.y, 0.0f);
    EXPECT_LE(moved.max.x, 1280.0f);
    EXPECT_LE(moved.max.y, 720.0f);
}

TEST(FitClearOf, ContentOutsideTheWindowComesBackInside) {
    const CanvasRect content{{-100, 100}, {300, 200}};
    const ClearFit fit = fitClearOf(content, kWindow, {});
    EXPECT_EQ(fit.scale, 1.0f);
    EXPECT_EQ(fitted(content, fit).min, glm::vec2(0, 100));
}

TEST(LargestClearArea, IsTheBiggestPartThatTouchesNoObstacle) {
    EXPECT_EQ(largestClearArea(kWindow, {}).max, glm::vec2(1280, 720));
    const CanvasRect free = largestClearArea(kWindow, {kBanner, kRectangle});
    EXPECT_EQ(free.min, glm::vec2(450, 75));
    EXPECT_EQ(free.max, glm::vec2(1280, 720));
    const CanvasRect none = largestClearArea(kWindow, {kWindow});
    EXPECT_EQ(none.size(), glm::vec2(0));
}

}  // namespace
}  // namespace eng

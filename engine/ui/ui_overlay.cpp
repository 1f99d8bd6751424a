/*
 * Searches a canvas for free space around obstacles and fits content into it. Both public
 * functions enumerate candidate areas through the same helper, one keeping the area with the
 * largest surface and the other the one that allows the largest scale with the least movement. The
 * order of enumeration settles ties, so it is part of the result.
 */
#include "engine/ui/ui_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

/// Every area of `bounds` between edges of the bounds and the obstacles that overlaps no
/// obstacle: the largest clear areas are among them.
template <typename Visit>
void forEachClearArea(const CanvasRect& bounds, const std::vector<CanvasRect>& obstacles, Visit visit) {
    std::vector<float> xs{bounds.min.x, bounds.max.x}, ys{bounds.min.y, bounds.max.y};
    for (const CanvasRect& o : obstacles) {
        // Edges on or outside the bounds add nothing. A banner over the full width from y 0 to 100
        // of a 1280x720 canvas leaves x edges 0 and 1280 and y edges 0, 100 and 720, and the only
        // clear area is the one from y 100 to 720.
        for (float x : {o.min.x, o.max.x})
            if (x > bounds.min.x && x < bounds.max.x) xs.push_back(x);
        for (float y : {o.min.y, o.max.y})
            if (y > bounds.min.y && y < bounds.max.y) ys.push_back(y);
    }
    // Sorting comes first because unique removes only neighbouring duplicates; a duplicate left in
    // would produce areas of zero width or height.
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    // The loops over corner pairs grow with about the fourth power of the obstacle count, so this
    // suits short lists.
    for (size_t y0 = 0; y0 < ys.size(); ++y0)
        for (size_t x0 = 0; x0 < xs.size(); ++x0)
            for (size_t y1 = y0 + 1; y1 < ys.size(); ++y1)
                for (size_t x1 = x0 + 1; x1 < xs.size(); ++x1) {
                    const CanvasRect area{{xs[x0], ys[y0]}, {xs[x1], ys[y1]}};
                    const bool clear = std::none_of(obstacles.begin(), obstacles.end(),
                                                    [&](const CanvasRect& o) { return o.overlaps(area); });
                    if (clear) visit(area);
                }
}

bool inside(const CanvasRect& r, const CanvasRect& bounds) {
    return r.min.x >= bounds.min.x && r.min.y >= bounds.min.y && r.max.x <= bounds.max.x &&
           r.max.y <= bounds.max.y;
}

}  // namespace

CanvasRect largestClearArea(const CanvasRect& bounds, const std::vector<CanvasRect>& obstacles) {
    CanvasRect best{bounds.min, bounds.min};
    float bestArea = 0.0f;
    forEachClearArea(bounds, obstacles, [&](const CanvasRect& area) {
        const float a = area.size().x * area.size().y;
        // The strict comparison keeps the first of equal areas.
        if (a > bestArea) {
            bestArea = a;
            best = area;
        }
    });
    return best;
}

ClearFit fitClearOf(const CanvasRect& content, const CanvasRect& bounds,
                    const std::vector<CanvasRect>& obstacles) {
    const glm::vec2 size = content.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return {};
    const bool clear = std::none_of(obstacles.begin(), obstacles.end(),
                                    [&](const CanvasRect& o) { return o.overlaps(content); });
    if (clear && inside(content, bounds)) return {};

    const glm::vec2 centre = (content.min + content.max) * 0.5f;
    ClearFit best;
    float bestScale = 0.0f, bestMove = std::numeric_limits<float>::max();
    forEachClearArea(bounds, obstacles, [&](const CanvasRect& area) {
        const float scale = std::min({1.0f, area.size().x / size.x, area.size().y / size.y});
        const glm::vec2 half = size * scale * 0.5f;
        // As near the content's own centre as the area allows.
        const glm::vec2 at = glm::clamp(centre, area.min + half, area.max - half);
        const float move = glm::length(at - centre);
        // A size within a thousandth counts as the same: then the smaller move wins.
        const bool larger = scale > bestScale * 1.001f;
        const bool same = !larger && scale >= bestScale * 0.999f;
        if (larger || (same && move < bestMove)) {
            bestScale = scale;
            bestMove = move;
            best.scale = scale;
            // Chosen so that apply(centre) gives `at`. Full-canvas content under a 100 pixel top
            // banner gets scale 620/720, about 0.861, and its centre moves from (640, 360) to
            // (640, 410). The offset is then about (88.9, 100), which sends y 0 to 100 and y 720
            // to 720.
            best.offset = at - centre * scale;
        }
    });
    return bestScale > 0.0f ? best : ClearFit{};
}

}  // namespace eng

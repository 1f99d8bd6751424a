#pragma once
// Where on screen a lamp can light anything: the pixels its range (or cone) covers. A wide
// surface reached by a lamp is then shaded with the lamp only inside that rectangle and
// without it elsewhere, which looks the same and spares a software rasteriser the lamp's
// sums over most of a ground or wall that lies far beyond its range. Pure maths, internal
// to the engine; the window's renderer uses it.

#include "engine/render/scene_view.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace eng {

/// Pixels [x0, x1) x [y0, y1) of a target, y up from its bottom row as GL counts it.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

/// The pixels of a `size` target that `light` (a point or spot lamp) may light when drawn by
/// `view` (to view space, +z ahead) and `projection` (a perspective without skew, to OpenGL
/// clip space): the bounds on screen of its range's sphere, or of a
/// spot's cone out to its range, widened by a pixel. The whole target when that reaches
/// behind the eye; an empty rectangle when it lies off screen. Directional lights light the whole target.
PixelRect lightScreenRect(const LightItem& light, const glm::mat4& view, const glm::mat4& projection,
                          glm::ivec2 size);

/// The smallest rectangle holding both (an empty one holds nothing).
PixelRect unite(const PixelRect& a, const PixelRect& b);

/// A piece of the target and the lamps to shade it with (bit i: lamp i).
struct LampPiece {
    PixelRect rect;
    unsigned lamps = 0;
    bool operator==(const LampPiece&) const = default;
};

/// Splits a `size` target into pieces that cover it once, each shaded with the lamps of
/// `lamps` (bit i: rects[i]) whose rectangle reaches into it, and only those but for a margin:
/// lamps whose rectangles mostly overlap share the rectangle holding both, and every edge is
/// widened to whole cells of 32 pixels. The edges cut the target into a grid, and
/// neighbouring cells alike are joined along rows and then down columns.
std::vector<LampPiece> lampPieces(const std::vector<PixelRect>& rects, unsigned lamps, glm::ivec2 size);

}  // namespace eng

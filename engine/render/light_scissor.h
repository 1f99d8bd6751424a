#pragma once
// Where on screen a lamp can light anything: the pixels its range's sphere covers. A wide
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
/// `viewProjection` (OpenGL clip space): the bounds of its range's sphere on screen, widened
/// by a pixel. The whole target when the sphere reaches behind the eye; an empty rectangle
/// when it lies off screen. Directional lights light the whole target.
PixelRect lightScreenRect(const LightItem& light, const glm::mat4& viewProjection, glm::ivec2 size);

/// The smallest rectangle holding both.
PixelRect unite(const PixelRect& a, const PixelRect& b);

/// The rest of a `size` target once `inner` is taken out: up to four rectangles that do not
/// overlap each other or `inner` and together with it cover the target.
std::vector<PixelRect> rectsAround(const PixelRect& inner, glm::ivec2 size);

}  // namespace eng

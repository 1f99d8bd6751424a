#include "engine/render/light_scissor.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kLampCell = 32;  // pixels
constexpr float kQuarterTurn = 1.5707963f;

/// The span of normalised device coordinates along one screen axis that a sphere covers:
/// its centre at `a` across and `z` ahead of the eye (view space), its radius `r`, and
/// `scale` the projection's factor on that axis. The tangents from the eye bound it, so it is
/// exact rather than the looser bounds of a box round the sphere. False when the sphere
/// holds the eye.
bool sphereSpan(float a, float z, float r, float scale, float& lo, float& hi) {
    const float d2 = a * a + z * z;
    if (d2 <= r * r) return false;
    const float centre = std::atan2(a, z), spread = std::asin(r / std::sqrt(d2));
    const float low = centre - spread, high = centre + spread;
    if (low >= kQuarterTurn || high <= -kQuarterTurn) {  // wholly behind the eye
        lo = INFINITY;
        hi = -INFINITY;
        return true;
    }
    // A tangent a quarter turn or more off the view axis: the span runs off that side.
    lo = low <= -kQuarterTurn ? -INFINITY : scale * std::tan(low);
    hi = high >= kQuarterTurn ? INFINITY : scale * std::tan(high);
    return true;
}

}  // namespace

PixelRect lightScreenRect(const LightItem& light, const glm::mat4& view, const glm::mat4& projection,
                          glm::ivec2 size) {
    const PixelRect whole{0, 0, size.x, size.y};
    if (light.kind == LightItem::Kind::Directional) return whole;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    if (light.kind == LightItem::Kind::Spot && light.cosHalfAngle >= 0.5f) {
        // A spot at most 120 degrees wide: its position and the corners of the square, at its
        // range along its axis, that holds the cone's cross-section there (the cone's lit part
        // ends inside its range's sphere), projected. Their bounds hold the cone's.
        const glm::vec3 axis = glm::normalize(light.direction);
        const glm::vec3 side = glm::normalize(glm::abs(axis.y) < 0.9f ? glm::cross(axis, glm::vec3(0, 1, 0))
                                                                      : glm::cross(axis, glm::vec3(1, 0, 0)));
        const glm::vec3 up = glm::cross(side, axis);
        const float sine = std::sqrt(std::max(0.0f, 1.0f - light.cosHalfAngle * light.cosHalfAngle));
        const float half = light.range * sine / light.cosHalfAngle;  // the range times tan(half angle)
        const glm::vec3 end = light.position + axis * light.range;
        const glm::mat4 viewProjection = projection * view;
        for (const glm::vec3& corner : {light.position, end + half * (side + up), end + half * (side - up),
                                        end - half * (side + up), end - half * (side - up)}) {
            const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
            // A point at or behind the eye's plane projects nowhere useful: the spot may then
            // light any pixel.
            if (clip.w <= 1e-4f) return whole;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    } else {
        // A point lamp or a wide spot: its range's sphere.
        const glm::vec3 c(view * glm::vec4(light.position, 1.0f));
        if (!sphereSpan(c.x, c.z, light.range, projection[0][0], lo.x, hi.x) ||
            !sphereSpan(c.y, c.z, light.range, projection[1][1], lo.y, hi.y))
            return whole;
    }
    if (lo.x > hi.x || lo.y > hi.y) return {};
    const glm::vec2 scale = glm::vec2(size) * 0.5f;
    auto pixel = [](float ndc, float half, int most, bool up) {
        const float p = std::clamp((ndc + 1.0f) * half, -1.0f, static_cast<float>(most) + 1.0f);
        return std::clamp(up ? static_cast<int>(std::ceil(p)) + 1 : static_cast<int>(std::floor(p)) - 1, 0,
                          most);
    };
    const PixelRect r{pixel(lo.x, scale.x, size.x, false), pixel(lo.y, scale.y, size.y, false),
                      pixel(hi.x, scale.x, size.x, true), pixel(hi.y, scale.y, size.y, true)};
    if (r.empty()) return {};
    return r;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::vector<LampPiece> lampPieces(const std::vector<PixelRect>& lampRects, unsigned lamps, glm::ivec2 size) {
    // Lamps whose rectangles mostly overlap (a pair of tail lamps, a pair of head lamps)
    // share the rectangle holding both; then all are widened to whole cells of kLampCell
    // pixels. Both only widen a lamp's pieces, and they cut the target into a few pieces
    // rather than many slivers.
    std::vector<PixelRect> rects(lampRects);
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect& a = rects[i];
                const PixelRect& b = rects[j];
                if (!(lamps & (1u << i)) || !(lamps & (1u << j)) || a == b) continue;
                const PixelRect both = unite(a, b);
                const PixelRect common{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                                       std::min(a.y1, b.y1)};
                if (common.area() * 2 <= both.area()) continue;
                rects[i] = rects[j] = both;
                joined = true;
            }
    }
    for (PixelRect& r : rects)
        if (!r.empty())
            r = PixelRect{r.x0 / kLampCell * kLampCell, r.y0 / kLampCell * kLampCell,
                          std::min((r.x1 + kLampCell - 1) / kLampCell * kLampCell, size.x),
                          std::min((r.y1 + kLampCell - 1) / kLampCell * kLampCell, size.y)};
    std::vector<int> xs{0, size.x}, ys{0, size.y};
    for (size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& r = rects[i];
        if (!(lamps & (1u << i)) || r.empty()) continue;
        xs.insert(xs.end(), {r.x0, r.x1});
        ys.insert(ys.end(), {r.y0, r.y1});
    }
    auto sortUnique = [](std::vector<int>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    sortUnique(xs);
    sortUnique(ys);
    auto maskAt = [&](int x0, int y0, int x1, int y1) {
        // A cell lies wholly inside or wholly outside each rectangle: their edges cut it.
        unsigned m = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            const PixelRect& r = rects[i];
            if ((lamps & (1u << i)) && !r.empty() && r.x0 < x1 && x0 < r.x1 && r.y0 < y1 && y0 < r.y1)
                m |= 1u << i;
        }
        return m;
    };
    std::vector<LampPiece> out;
    // Pieces of the row band above the current one, which a span alike may extend.
    std::vector<size_t> above;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const int y0 = ys[row], y1 = ys[row + 1];
        std::vector<size_t> here;
        for (size_t col = 0; col + 1 < xs.size();) {
            const unsigned m = maskAt(xs[col], y0, xs[col + 1], y1);
            size_t end = col + 1;
            while (end + 1 < xs.size() && maskAt(xs[end], y0, xs[end + 1], y1) == m) ++end;
            const int x0 = xs[col], x1 = xs[end];
            const auto below = std::find_if(above.begin(), above.end(), [&](size_t k) {
                return out[k].rect.x0 == x0 && out[k].rect.x1 == x1 && out[k].lamps == m &&
                       out[k].rect.y1 == y0;
            });
            if (below != above.end()) {
                out[*below].rect.y1 = y1;
                here.push_back(*below);
            } else {
                out.push_back({{x0, y0, x1, y1}, m});
                here.push_back(out.size() - 1);
            }
            col = end;
        }
        above = std::move(here);
    }
    return out;
}

}  // namespace eng

#include "engine/render/light_scissor.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kLampCell = 32;  // pixels

}  // namespace

PixelRect lightScreenRect(const LightItem& light, const glm::mat4& viewProjection, glm::ivec2 size) {
    const PixelRect whole{0, 0, size.x, size.y};
    if (light.kind == LightItem::Kind::Directional) return whole;
    // Points whose hull holds all the lamp lights, projected: their bounds hold its pixels.
    // A point lamp or a wide spot: the corners of the box around its range's sphere. A spot
    // at most 120 degrees wide: its position and the corners of the square, at its range
    // along its axis, that holds the cone's cross-section there (the cone's lit part ends
    // inside the sphere).
    std::vector<glm::vec3> hull;
    if (light.kind == LightItem::Kind::Spot && light.cosHalfAngle >= 0.5f) {
        const glm::vec3 axis = glm::normalize(light.direction);
        const glm::vec3 side = glm::normalize(glm::abs(axis.y) < 0.9f ? glm::cross(axis, glm::vec3(0, 1, 0))
                                                                      : glm::cross(axis, glm::vec3(1, 0, 0)));
        const glm::vec3 up = glm::cross(side, axis);
        const float sine = std::sqrt(std::max(0.0f, 1.0f - light.cosHalfAngle * light.cosHalfAngle));
        const float half = light.range * sine / light.cosHalfAngle;  // the range times tan(half angle)
        const glm::vec3 end = light.position + axis * light.range;
        hull = {light.position, end + half * (side + up), end + half * (side - up), end - half * (side + up),
                end - half * (side - up)};
    } else {
        for (int i = 0; i < 8; ++i)
            hull.push_back(light.position + light.range * glm::vec3((i & 1) ? 1.0f : -1.0f,
                                                                    (i & 2) ? 1.0f : -1.0f,
                                                                    (i & 4) ? 1.0f : -1.0f));
    }
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : hull) {
        const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        // A point at or behind the eye's plane projects nowhere useful: the lamp may then
        // light any pixel.
        if (clip.w <= 1e-4f) return whole;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const glm::vec2 scale = glm::vec2(size) * 0.5f;
    PixelRect r;
    r.x0 = std::clamp(static_cast<int>(std::floor((lo.x + 1.0f) * scale.x)) - 1, 0, size.x);
    r.y0 = std::clamp(static_cast<int>(std::floor((lo.y + 1.0f) * scale.y)) - 1, 0, size.y);
    r.x1 = std::clamp(static_cast<int>(std::ceil((hi.x + 1.0f) * scale.x)) + 1, 0, size.x);
    r.y1 = std::clamp(static_cast<int>(std::ceil((hi.y + 1.0f) * scale.y)) + 1, 0, size.y);
    if (r.empty()) return {};
    return r;
}

std::vector<LampPiece> lampPieces(const std::vector<PixelRect>& lampRects, unsigned lamps, glm::ivec2 size) {
    // Widened to whole cells of kLampCell pixels, so lamps side by side (a pair of tail
    // lamps) cut the target into a few pieces rather than many slivers.
    std::vector<PixelRect> rects;
    rects.reserve(lampRects.size());
    for (const PixelRect& r : lampRects)
        rects.push_back(r.empty()
                            ? r
                            : PixelRect{r.x0 / kLampCell * kLampCell, r.y0 / kLampCell * kLampCell,
                                        std::min((r.x1 + kLampCell - 1) / kLampCell * kLampCell, size.x),
                                        std::min((r.y1 + kLampCell - 1) / kLampCell * kLampCell, size.y)});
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

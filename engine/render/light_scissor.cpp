#include "engine/render/light_scissor.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect lightScreenRect(const LightItem& light, const glm::mat4& viewProjection, glm::ivec2 size) {
    const PixelRect whole{0, 0, size.x, size.y};
    if (light.kind == LightItem::Kind::Directional) return whole;
    // The corners of the box around the sphere, projected: their bounds hold the sphere's.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = light.position + light.range * glm::vec3((i & 1) ? 1.0f : -1.0f,
                                                                          (i & 2) ? 1.0f : -1.0f,
                                                                          (i & 4) ? 1.0f : -1.0f);
        const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        // A corner at or behind the eye's plane projects nowhere useful: the sphere may then
        // cover any pixel.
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

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::vector<PixelRect> rectsAround(const PixelRect& inner, glm::ivec2 size) {
    if (inner.empty()) return {{0, 0, size.x, size.y}};
    // Full-width bands below and above, then the pieces left and right of `inner` between them.
    const std::vector<PixelRect> pieces{{0, 0, size.x, inner.y0},
                                        {0, inner.y1, size.x, size.y},
                                        {0, inner.y0, inner.x0, inner.y1},
                                        {inner.x1, inner.y0, size.x, inner.y1}};
    std::vector<PixelRect> out;
    for (const PixelRect& p : pieces)
        if (!p.empty()) out.push_back(p);
    return out;
}

}  // namespace eng

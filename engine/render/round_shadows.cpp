#include "engine/render/round_shadows.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace eng {

namespace {

/// Wider than this, a box or plane is a surface things stand on.
constexpr float kSurfaceRadius = 12.0f;
/// The disc lies this far above its surface, so the depth test keeps it in front.
constexpr float kDiscLift = 0.04f;
/// Share of an item's bounding radius its disc covers: the sphere holds the whole mesh, its
/// footprint is smaller.
constexpr float kDiscShare = 0.65f;

/// The height of the top of `surface` (a box or plane of unit size) at `x`, `z`, if that
/// point lies over it.
std::optional<float> surfaceTopAt(const DrawItem& surface, float x, float z) {
    if (surface.shape || (surface.primitive != Primitive::Box && surface.primitive != Primitive::Plane))
        return std::nullopt;
    if (std::abs(glm::determinant(surface.model)) < 1e-9f) return std::nullopt;
    const glm::vec4 local = glm::inverse(surface.model) * glm::vec4(x, surface.model[3].y, z, 1.0f);
    if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) return std::nullopt;
    if (surface.primitive == Primitive::Plane) return surface.model[3].y;
    // The highest corner of the unit box: half of each axis's height added to the centre's.
    const float half =
        0.5f * (std::abs(surface.model[0].y) + std::abs(surface.model[1].y) + std::abs(surface.model[2].y));
    return surface.model[3].y + half;
}

}  // namespace

std::optional<ShadowSetting> parseShadowSetting(std::string_view text) {
    if (text == "auto") return ShadowSetting::Auto;
    if (text == "map") return ShadowSetting::Map;
    if (text == "round") return ShadowSetting::Round;
    return std::nullopt;
}

bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

ShadowStyle shadowStyleFor(ShadowSetting setting, std::string_view glRenderer) {
    switch (setting) {
        case ShadowSetting::Map: return ShadowStyle::Map;
        case ShadowSetting::Round: return ShadowStyle::Round;
        case ShadowSetting::Auto: break;
    }
    return isSoftwareRenderer(glRenderer) ? ShadowStyle::Round : ShadowStyle::Map;
}

std::vector<RoundShadowDisc> roundShadowDiscs(const SceneView& view) {
    std::vector<const DrawItem*> surfaces;
    for (const DrawItem& item : view.items)
        if (item.color.a >= 1.0f && item.radius > kSurfaceRadius) surfaces.push_back(&item);
    std::vector<RoundShadowDisc> discs;
    for (const DrawItem& item : view.items) {
        if (item.color.a < 1.0f || item.radius > kRoundShadowMaxRadius || item.radius <= 0.0f) continue;
        const float bottom = item.center.y - item.radius;
        // The highest surface under the item's centre that does not rise above its middle.
        float ground = view.groundY;
        for (const DrawItem* s : surfaces) {
            const std::optional<float> top = surfaceTopAt(*s, item.center.x, item.center.z);
            if (top && *top <= item.center.y && *top > ground) ground = *top;
        }
        if (bottom > ground + kRoundShadowMaxLift) continue;
        discs.push_back({{item.center.x, ground + kDiscLift, item.center.z}, item.radius * kDiscShare});
    }
    return discs;
}

}  // namespace eng

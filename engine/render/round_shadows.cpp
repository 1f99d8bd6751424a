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
/// Share of the half diagonal of an item's footprint (its bounds seen from above) that its
/// disc covers: a disc that reached the footprint's corners would stick out along its sides.
constexpr float kDiscShare = 0.68f;
/// An item less high than this share of its footprint's width is flat (a road's corner
/// piece, a painted pad): part of the surface, casting no disc.
constexpr float kFlatShare = 0.1f;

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
        // The bounds, not the bounding sphere: a gantry's beam up high has a sphere that
        // reaches the ground, and a thin post a wide sphere.
        const ItemBounds bounds = worldBounds(item);
        const glm::vec2 footprint(bounds.hi.x - bounds.lo.x, bounds.hi.z - bounds.lo.z);
        if (bounds.hi.y - bounds.lo.y < kFlatShare * std::max(footprint.x, footprint.y)) continue;
        const float bottom = bounds.lo.y;
        // The highest surface under the item's centre that does not rise above its middle.
        float ground = view.groundY;
        for (const DrawItem* s : surfaces) {
            const std::optional<float> top = surfaceTopAt(*s, item.center.x, item.center.z);
            if (top && *top <= item.center.y && *top > ground) ground = *top;
        }
        if (bottom > ground + kRoundShadowMaxLift) continue;
        discs.push_back(
            {{item.center.x, ground + kDiscLift, item.center.z}, 0.5f * glm::length(footprint) * kDiscShare});
    }
    return discs;
}

}  // namespace eng

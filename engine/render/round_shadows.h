#pragma once
// How the sun's shadow is drawn. A shadow map looks the depth of every nearby mesh up for
// each pixel, which a renderer that shades on the CPU (a software rasteriser) pays for over
// the whole screen; round shadows instead lay one soft dark disc on the ground under each
// vehicle and prop, a handful of small blended quads.
//
//   ShadowStyle style = shadowStyleFor(setting, glRendererString);
//   for (const RoundShadowDisc& d : roundShadowDiscs(view)) draw a disc at d.center, d.radius;

#include "engine/render/scene_view.h"

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

enum class ShadowStyle { Map, Round };
/// What a player asks for: a style, or the one that suits the renderer.
enum class ShadowSetting { Auto, Map, Round };

/// "auto", "map" or "round"; nothing for any other text.
std::optional<ShadowSetting> parseShadowSetting(std::string_view text);

/// True when `glRenderer` (the GL_RENDERER string) names a software rasteriser: llvmpipe,
/// softpipe or swrast, in any case.
bool isSoftwareRenderer(std::string_view glRenderer);

/// The style `setting` asks for; Auto picks round shadows on a software rasteriser and the
/// shadow map otherwise.
ShadowStyle shadowStyleFor(ShadowSetting setting, std::string_view glRenderer);

struct RoundShadowDisc {
    glm::vec3 center{0.0f};  ///< on the surface below the item, lifted a little off it
    float radius = 0.0f;     ///< metres
};

/// Items wider than this (bounding radius, metres) cast no disc: grounds, roofs, buildings.
inline constexpr float kRoundShadowMaxRadius = 12.0f;
/// An item whose bounds stop more than this above the surface below it floats (a lamp's
/// head, a sign or the beam of a gantry) and casts no disc.
inline constexpr float kRoundShadowMaxLift = 1.0f;

/// One disc under each opaque item of `view` no wider than kRoundShadowMaxRadius whose bounds
/// reach down to a surface: the top of the highest wide box or plane under its centre (a
/// level's ground, a hall's floor), else the backdrop ground. The disc spans most of the
/// item's footprint. Blended items and flat ones (pieces of the surface) cast none.
std::vector<RoundShadowDisc> roundShadowDiscs(const SceneView& view);

}  // namespace eng

#pragma once
// The attach cut-scenes (content/levels/cut_scenes.json): a studio far from every level
// with one dummy truck, and the eight cut-scenes that reverse it onto their trailer.

#include "tools/levelgen/scene_objects.h"

namespace levelgen {

/// Where the studio stands: far from every level's region.
inline constexpr glm::vec3 kStudio{-5000.0f, 0.0f, 0.0f};

json cutScenesFile();

}  // namespace levelgen

#pragma once
// The liveries painted on the four trucks' doors, "truck_design_1" to "truck_design_4": part
// of the engine's painted patterns (procedural_textures.h). Each repeats every half metre of
// a 4 m texture tile, so a door shows whole bands of it wherever it lies on the tile.

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

/// Colour of decal `name` at (u, v) in [0, 1); false when `name` is no decal.
bool paintTruckDecal(const std::string& name, float u, float v, glm::vec3& colour);
/// The decals' names, in order.
const std::vector<std::string>& truckDecalNames();

}  // namespace eng

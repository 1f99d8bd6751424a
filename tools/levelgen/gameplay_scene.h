#pragma once
// The level scene file (content/scenes/gameplay.json): the flow controller and level set-up,
// the light, the includes of the scenery, the levels of both modes, the story objects and
// the cut-scenes, the player truck with its mission script's wiring, the camera and the
// level screen.

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

#include <string>
#include <vector>

namespace levelgen {

/// Number of modes; every mode has one level per course.
inline constexpr int kModeCount = 2;

/// Path below content/ of a level's file: "levels/mode1/level_03.json".
std::string levelFile(int mode, int level);

json sceneFile(const std::vector<Course>& all);

}  // namespace levelgen

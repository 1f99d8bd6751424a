#pragma once
// The level objects of one level (its "LevelObjects" group): the finish line of a level
// without a bay, water pools and crash blocks beside the road, spike strips, coins,
// barriers with an attendant and yard gates on it, fans, conveyors and scrolling signs, the
// intro cut-scene that hands the truck over on the levels that begin without driving
// controls, and the typewriter briefing. What each piece is lives in its prefab under
// content/prefabs/gameplay/; where it stands comes from the course's "objects".

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

namespace levelgen {

/// Whether the level begins without driving controls: the mission script switches them on at
/// the start only on levels 3 to 8 and 10, and on levels 2 and 9 of mode 1; the others keep
/// the scene's state (off) until the intro cut-scene hands the truck over.
bool beginsWithoutControls(int level, int mode);

/// Seconds of game time per character of the briefing.
inline constexpr float kBriefingInterval = 0.05f;

/// A finish line (with its approach flag and flag volume) at `position`, facing `yaw`.
json finishLinePlacement(glm::vec3 position, float yaw);

/// Adds the "LevelObjects" group to `level`.
void placeLevelObjects(Obj& level, const Course& c, int mode);

}  // namespace levelgen

#pragma once
// What the automation commands `touch` and `drive` do in the level scene, for the scenario
// driver's hooks: put the player truck into a level object so that the real contact events
// follow, and let the level's own route follower drive the course.

#include <string>

namespace eng {
class Engine;
}

namespace LevelAutomation {

/// Moves the player truck (PlayerCollisionControl::Instance's Player, else the object tagged
/// "Player") into the first object active in hierarchy whose tag is `tagOrComponent`, else
/// the first one carrying a component of that registered type. The physics world reports the
/// contact at its next step. Returns "" on success, else why nothing was moved.
std::string touch(eng::Engine& engine, const std::string& tagOrComponent);

/// Switches the route follower of the level that is set up (the one active in hierarchy)
/// on or off; on, it drives from where the truck stands towards its next waypoint.
/// Returns "" on success, else why not.
std::string drive(eng::Engine& engine, bool on);

}  // namespace LevelAutomation

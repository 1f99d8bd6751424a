#pragma once
// Puts a truck in contact with one given level object, so that real contacts follow: what
// the scenario command `touch TAG` does once it has found its target (driving_commands.h).

#include "engine/core/result.h"

namespace eng {
class GameObject;
}

/// Moves the truck (with its coupled trailer, keeping their heading) into `target`: into the
/// middle of a trigger volume, or against a solid object, just touching it from the side the
/// truck is on with the parts of the truck at its height. The truck is left at rest; the
/// physics world reports the trigger entry or the collision at its next step. Fails, moving
/// nothing, if the truck has no collider.
[[nodiscard]] eng::Status placeTruckInContact(eng::GameObject& truck, eng::GameObject& target);

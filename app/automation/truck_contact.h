#pragma once
// Puts a truck in contact with one given level object, so that real contacts follow: what
// the scenario command `touch TAG` does once it has found its target (driving_commands.h).

#include "engine/core/result.h"

#include <vector>

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

/// What a touch of `target` aims at, among the enabled colliders of its active hierarchy:
/// the object's own trigger, else the first trigger below it, else every solid collider.
/// Empty when it has none.
std::vector<eng::Collider*> touchedColliders(const eng::GameObject& target);

/// Whether a touch of `target` has put the truck in contact: when the target has a trigger,
/// one of the truck's colliders that meet triggers overlaps it; a solid target is met by
/// the move itself. Fails, naming both, when the truck is outside the trigger, or when the
/// target has no collider at all.
[[nodiscard]] eng::Status checkTruckEnteredTrigger(const eng::GameObject& truck,
                                                   const eng::GameObject& target);

/// Moves the truck (with its coupled trailer, keeping their heading) into `target`: into the
/// middle of the trigger touchedColliders picks, or against a solid object, just touching it from the side
/// the truck is on with the parts of the truck at its height. The truck is left at rest; the physics world
/// reports the trigger entry or the collision at its next step. Fails, moving nothing, if the truck has no
/// collider.
[[nodiscard]] eng::Status placeTruckInContact(eng::GameObject& truck, eng::GameObject& target);

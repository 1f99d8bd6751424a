#pragma once
// Puts a truck into a level object so that real contacts follow: the scenario command
// `touch TAG`.

namespace eng {
class GameObject;
}

/// Moves the truck (with its coupled trailer, keeping their heading) into `target`: into the
/// middle of a trigger volume, or against a solid object, just touching it from the side the
/// truck is on with the parts of the truck at its height. The truck is left at rest; the
/// physics world reports the trigger entry or the collision at its next step. Returns false,
/// moving nothing, if the truck has no collider.
bool movePlayerInto(eng::GameObject& truck, eng::GameObject& target);

#pragma once
// The tags the level objects react to, and the tag test on the collider that touched them.

#include "engine/physics/collider.h"

namespace object_tags {

/// The player truck's colliders.
inline constexpr const char* kPlayer = "Player";
/// Obstacles whose solid collision fails the level.
inline constexpr const char* kHurdle = "Hurdle";

/// True when the collider's own object carries the player tag; a tagged parent does not
/// count for an untagged collider child.
inline bool isPlayer(const eng::Collider& other) { return other.gameObject().compareTag(kPlayer); }

}  // namespace object_tags

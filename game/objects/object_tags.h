#pragma once
// The tags the level objects react to, and the tag test on the collider that touched them.

#include "engine/physics/collider.h"

namespace object_tags {

/// The player truck's colliders.
inline constexpr const char* kPlayer = "Player";
/// The colliders of the trailer the player truck hauls.
inline constexpr const char* kPlayerTrailer = "PlayerTrailer";
/// Obstacles whose solid collision fails the level.
inline constexpr const char* kHurdle = "Hurdle";

/// True when the collider's own object carries the player tag; a tagged parent does not
/// count for an untagged collider child.
inline bool isPlayer(const eng::Collider& other) { return other.gameObject().compareTag(kPlayer); }

/// True for the truck's colliders and its trailer's: the parts of the rig that open a way
/// through and keep it open until the last of them has passed.
inline bool isRig(const eng::Collider& other) {
    return isPlayer(other) || other.gameObject().compareTag(kPlayerTrailer);
}

}  // namespace object_tags

#pragma once
// Internal: makes the Bullet shape of a collider, with the object's scale applied.

#include "engine/physics/world_impl.h"

namespace eng::physics_detail {

/// Fills `rec.shape` (and `rec.mesh` for a static triangle mesh) from the collider's
/// description. `movable` is true for a collider on a body or a trigger, which needs a
/// closed convex shape. Leaves `rec.shape` null (and logs) for a mesh it cannot use.
void buildShape(ColliderRecord& rec, const Collider& collider, bool movable);

/// The collider's offset from its object (its `center`, scaled), in the object's frame.
glm::vec3 scaledCenter(const Collider& collider);

}  // namespace eng::physics_detail

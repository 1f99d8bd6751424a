#pragma once
// What a contact callback and a ray query hand to game code.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

/// The other party of a solid contact, passed to `OnCollisionEnter/Exit(Collision&)`.
/// The handles are weak: one whose target was destroyed before the callback reads null
/// (this only happens for the exit that ends a contact with a destroyed collider).
struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's rigid body; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The object that carries the other rigid body, else the other collider's own object.
    Ref<GameObject> gameObject;
    /// World position of the deepest contact point (metres).
    glm::vec3 point{0.0f};
    /// Contact normal in world space, pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    /// Velocity of this side minus that of the other side at the contact point (m/s).
    glm::vec3 relativeVelocity{0.0f};
};

/// Result of `PhysicsWorld::raycast`.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  ///< metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< null for a static collider
};

/// Which colliders a query sees.
struct QueryFilter {
    bool hitTriggers = false;
    /// False: only static colliders (no rigid body), as for finding the ground.
    bool hitBodies = true;
    /// Colliders of this body are skipped (a vehicle looking past itself).
    const Rigidbody* ignoreBody = nullptr;
};

}  // namespace eng

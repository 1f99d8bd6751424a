#pragma once
// Internal, for back ends that drive the rigid-body library directly (a vehicle's wheels):
// the simulated body of a Rigidbody and actions that ride on it. Never include this from a
// public header; game code has no business here.

#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace eng::physics_access {

/// Something that rides on a body: attached to the simulation while the body is simulated
/// and detached before the body leaves it or is deleted. Attach and detach run between
/// steps (before a step, or when the action is unbound).
class BodyAction {
public:
    virtual ~BodyAction() = default;
    virtual void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
    virtual void detach(btDiscreteDynamicsWorld& world) = 0;
};

/// Ties `action` to `rb` in the running engine's world until `unbindAction`. The action must
/// outlive the binding.
void bindAction(Rigidbody& rb, BodyAction& action);
void unbindAction(BodyAction& action);

/// The simulated body of `rb`, or null while it is not in the world.
btRigidBody* bulletBody(const Rigidbody& rb);

/// The Rigidbody a simulated object belongs to (its body, or a trigger riding on it).
Rigidbody* rigidbodyOf(const btCollisionObject& object);

/// Centre of mass in the object's local space, as the simulation uses it.
glm::vec3 centerOfMassUsed(const Rigidbody& rb);

}  // namespace eng::physics_access

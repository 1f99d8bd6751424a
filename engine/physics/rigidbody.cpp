/*
 * Passes a Rigidbody's velocities, forces and torques to the simulated body behind it, which
 * enabling adds to the current world and disabling removes. `movable` decides whether that body
 * can be pushed. When it cannot, velocities set on a non-kinematic Rigidbody go to the pending
 * fields, while forces and torques are dropped. Changes that reach the simulated body also wake
 * it, since Bullet lets resting bodies sleep.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/world_impl.h"

namespace eng {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

/// The simulated body, if it can be pushed (in the world and not kinematic).
btRigidBody* movable(physics_detail::BodyRecord* rec) {
    // This is the record's kinematic state, which can lag behind the `isKinematic` field until
    // pending changes are applied, so callers test the field as well.
    if (!rec || !rec->inWorld || !rec->body || rec->kinematic) return nullptr;
    return rec->body.get();
}

}  // namespace

void Rigidbody::reflect(Fields& f) {
    f.field("mass", mass)
        .field("drag", drag)
        .field("angularDrag", angularDrag)
        .field("useGravity", useGravity)
        .field("isKinematic", isKinematic)
        .field("centerOfMass", centerOfMass);
}

void Rigidbody::OnEnable() { physics_detail::currentWorld().addBody(*this); }

void Rigidbody::OnDisable() {
    if (record_) physics_detail::currentWorld().removeBody(*this);
}

void Rigidbody::OnDestroy() {
    if (record_) physics_detail::currentWorld().removeBody(*this);
}

bool Rigidbody::inWorld() const { return record_ && record_->inWorld; }

glm::vec3 Rigidbody::velocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    if (record_ && record_->body) return toGlm(record_->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (isKinematic) return;
    if (btRigidBody* b = movable(record_)) {
        b->setLinearVelocity(toBt(v));
        // Setting a velocity does not wake a sleeping Bullet body by itself.
        b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    if (record_ && record_->body) return toGlm(record_->body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (isKinematic) return;
    if (btRigidBody* b = movable(record_)) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (record_ && record_->body && record_->inWorld) return toGlm(record_->body->getCenterOfMassPosition());
    const Transform& t = transform();
    // Scale does not enter here: position (1, 0, 0), no rotation and an offset of (0, 2, 0) give
    // (1, 2, 0).
    return t.position() + t.rotation() * centerOfMass;
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const {
    // Without a simulated body the spin is left out and every point gets the linear velocity,
    // which is zero when kinematic.
    if (isKinematic || !record_ || !record_->body) return velocity();
    const btRigidBody& b = *record_->body;
    // The offset is taken from the centre of mass in world axes: a spin of (0, 0, 2) at offset (1,
    // 0, 0) adds (0, 2, 0) to the linear velocity.
    return toGlm(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : movable(record_);
    if (!b) return;
    const float m = record_->mass;
    // Multiplying by the mass cancels Bullet's division by it: acceleration 3 on mass 2 applies
    // force 6. Forces gather until the step, while impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
        case ForceMode::Acceleration: b->applyCentralForce(toBt(force * m)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(toBt(force * m)); break;
    }
    b->activate(true);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : movable(record_);
    if (!b) return;
    // An offset push also turns the body: force (0, 0, 10) at (1, 0, 0) gives torque (0, -10, 0).
    const btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
    const float m = record_->mass;
    switch (mode) {
        case ForceMode::Force: b->applyForce(toBt(force), rel); break;
        // The mass factor cancels for the linear part only; the turning still depends on the
        // body's inertia.
        case ForceMode::Acceleration: b->applyForce(toBt(force * m), rel); break;
        case ForceMode::Impulse: b->applyImpulse(toBt(force), rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(toBt(force * m), rel); break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : movable(record_);
    if (!b) return;
    // For the acceleration-like modes this starts as the wanted change in spin. Multiplying by the
    // world inertia tensor turns it into a torque: 3 rad/s² about a principal axis with inertia 2
    // needs 6.
    btVector3 t = toBt(torque);
    // Acceleration-like modes ignore the body's inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        t = b->getInvInertiaTensorWorld().inverse() * t;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(t);
    else
        b->applyTorqueImpulse(t);
    b->activate(true);
}

}  // namespace eng

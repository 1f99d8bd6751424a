#pragma once
// The physics world: an engine system that advances the rigid bodies in fixed steps of
// scaled time and raises contact events from what the solver found.
//
// Each fixed step (the engine calls one per 0.02 s of scaled time, so a time scale of 0
// stops physics):
//   1 pending changes reach the simulation: bodies and colliders added or removed, field
//     changes (kinematic switch, mass, drag), transforms written since the last step
//     (teleports), joints connected or separated;
//   2 the solver advances 0.02 s;
//   3 moved bodies write their pose to their transforms (parents before children);
//   4 contact events are dispatched from a snapshot of the contacts that began, lasted or
//     ended in this step: `OnTriggerEnter/Stay/Exit(Collider&)` and
//     `OnCollisionEnter/Exit(Collision&)`, per collider pair, to the enabled components of
//     each collider's own object and, if different, of its body's object;
//   5 what the callbacks changed is applied (as in 1); contacts they ended (a collider
//     deactivated or destroyed) report their exit to the side still present.
//
// Callbacks may deactivate, destroy, create, move and freeze objects freely: the simulation
// only sees those changes after the dispatch. Runs are deterministic: the same scene and
// inputs give the same poses, step for step.

#include "engine/core/engine.h"
#include "engine/physics/contact.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>

namespace eng {

namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world, installed on first use.
    static PhysicsWorld& of(Engine& engine);

    void fixedStep(double dt) override;

    /// Gravity in m/s² (default 0, −9.81, 0).
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    /// First collider hit by the ray from `origin` along `direction` (need not be unit)
    /// within `maxDistance` metres. Sees the world as of the last step plus pending changes.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, const QueryFilter& filter = {});

    /// Counts of what is in the simulation now.
    size_t bodyCount() const;
    size_t colliderCount() const;
    /// Fixed steps taken so far.
    long long stepCount() const;
    /// Real (wall-clock) seconds spent in those steps, contact callbacks included; what a
    /// benchmark reports as physics time.
    double stepSeconds() const { return stepSeconds_; }

    /// Advances the solver alone by `dt`, with no syncing of transforms and no events. It is
    /// the bare cost of a step, for benchmarks; never use it in play.
    void simulateOnly(double dt);

    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
    double stepSeconds_ = 0.0;
};

/// Adds Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and BallJoint
/// to the component registry.
void registerPhysicsComponents();

}  // namespace eng

/*
 * Forwards the public physics interface to WorldImpl, which holds the bodies, colliders and
 * solver, and adds wall-clock timing around each step. The free functions at the end reach the
 * same world through the current engine, so their callers need no PhysicsWorld at hand.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/world_impl.h"

#include <chrono>

namespace eng {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete WorldImpl to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (auto* w = engine.system<PhysicsWorld>()) return *w;
    auto world = std::make_shared<PhysicsWorld>();
    // Taken before the move, which leaves `world` empty.
    PhysicsWorld& ref = *world;
    engine.addSystem(std::move(world));
    return ref;
}

void PhysicsWorld::fixedStep(double dt) {
    const auto start = std::chrono::steady_clock::now();
    impl_->step(dt);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const glm::vec3& g) { impl_->setGravity(g); }

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, const QueryFilter& filter) {
    return impl_->raycast(origin, direction, maxDistance, hit, filter);
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    for (const auto& b : impl_->bodies)
        if (b->rigidbody && b->inWorld) ++n;
    return n;
}

size_t PhysicsWorld::colliderCount() const {
    size_t n = 0;
    // A collider whose shape could not be built, such as a mesh with an index out of range, has a
    // null shape and is not counted.
    for (const auto& c : impl_->colliders)
        if (c->collider && c->shape) ++n;
    return n;
}

long long PhysicsWorld::stepCount() const { return impl_->steps; }

// With zero substeps Bullet advances once by `dt` itself instead of dividing it into its own fixed
// steps.
void PhysicsWorld::simulateOnly(double dt) { impl_->world.stepSimulation(static_cast<btScalar>(dt), 0); }

namespace physics_detail {
WorldImpl& currentWorld() { return PhysicsWorld::of(Engine::current()).impl(); }
}  // namespace physics_detail

}  // namespace eng

namespace eng::physics_access {

void bindAction(Rigidbody& rb, BodyAction& action) { physics_detail::currentWorld().bindAction(rb, action); }

void unbindAction(BodyAction& action) {
    // Unbinding does nothing once the engine is gone, as currentWorld() needs an engine to find
    // the world.
    if (Engine::exists()) physics_detail::currentWorld().unbindAction(action);
}

btRigidBody* bulletBody(const Rigidbody& rb) {
    return Engine::exists() ? physics_detail::currentWorld().bulletBody(rb) : nullptr;
}

Rigidbody* rigidbodyOf(const btCollisionObject& object) {
    const auto* tag = static_cast<const physics_detail::ObjectTag*>(object.getUserPointer());
    return tag && tag->body ? tag->body->rigidbody : nullptr;
}

glm::vec3 centerOfMassUsed(const Rigidbody& rb) { return rb.centerOfMass; }

}  // namespace eng::physics_access

/*
 * Adds the physics module's component types, from rigid body to ball joint, to the shared
 * component registry.
 */
#include "engine/core/registry.h"
#include "engine/physics/physics.h"

namespace eng {

void registerPhysicsComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<Rigidbody>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<MeshCollider>();
    r.add<BallJoint>();
}

}  // namespace eng

#pragma once
// A rigid body: the object it sits on (with the colliders on it and on its children that
// have no nearer body) is moved by the physics world.

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

namespace physics_detail {
struct BodyRecord;
class WorldImpl;
}  // namespace physics_detail

/// How `addForce` and its relatives read their vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next step
    Impulse,         ///< newton-seconds, at once
    Acceleration,    ///< m/s², over the next step, whatever the mass
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// Dynamic or kinematic body. Fields (scene names): `mass`, `drag`, `angularDrag`,
/// `useGravity`, `isKinematic`, `centerOfMass`. The world reads the fields before every
/// fixed step, so writing them takes effect at the next step.
///
/// Writing the object's transform (or a parent's) teleports the body there; its velocity
/// is kept. Deactivating the object (or disabling this component) takes the body out of
/// the world; its colliders then belong to the next body up the hierarchy, or are static.
class Rigidbody : public Component {
    ENG_COMPONENT(Rigidbody)
public:
    /// Kilograms; values below 0.001 count as 0.001.
    float mass = 1.0f;
    /// Linear drag per second: at drag d a free body loses about d·dt of its speed per step
    /// (0 = none). Large values (10 and more) nearly stop it.
    float drag = 0.0f;
    /// The same for rotation.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Frozen: forces, gravity and contacts do not move it; it follows its transform.
    /// Switching it on stops the body where it stands; switching it off lets it go from
    /// there, at rest.
    bool isKinematic = false;
    /// Centre of mass in the object's local space (metres, unscaled).
    glm::vec3 centerOfMass{0.0f};

    void setKinematic(bool on) { isKinematic = on; }

    /// World-space velocity of the centre of mass (m/s). Zero while kinematic.
    glm::vec3 velocity() const;
    /// Ignored while kinematic. Given right after switching kinematic off, it is the speed the
    /// body starts with at the next step.
    void setVelocity(const glm::vec3& v);
    /// World-space angular velocity (radians per second).
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    /// Velocity of a world-space point moving with the body.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 worldCenterOfMass() const;

    /// World-space force through the centre of mass. Ignored while kinematic or out of the world.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// World-space force at a world-space point.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// World-space torque (N·m, or N·m·s for impulses).
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// True while the body is simulated (component enabled, object active, world synced).
    bool inWorld() const;

    void reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::WorldImpl;
    physics_detail::BodyRecord* record_ = nullptr;
    // Velocity written while no simulated body exists yet; applied when it does.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace eng

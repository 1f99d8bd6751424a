#pragma once
// A ball-and-socket joint with per-axis angle limits, holding this object's rigid body to
// another one (a trailer on a fifth wheel, a swinging sign).

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
class WorldImpl;
}  // namespace physics_detail

/// Put it on the object that carries a `Rigidbody`. Fields: `connectedBody` (the other body;
/// the joint holds nothing without one), `anchor` (the pivot in this object's local space,
/// metres), `xLimit`, `yLimit`, `zLimit` (how far, in degrees either way, the bodies may turn
/// against each other about this object's local axes: 0 locks an axis, 180 or more leaves it
/// free; the x axis turns 85 at most, as a free x axis would let the other two lock up),
/// `enableCollision` (false: the two bodies pass through
/// each other, as a trailer's nose over the truck's frame).
///
/// The bodies are joined where they stand when the joint connects (on enable, or when
/// `connectedBody` changes): place them first. Disabling the joint separates them.
class BallJoint : public Component {
    ENG_COMPONENT(BallJoint)
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    float xLimit = 85.0f;
    float yLimit = 180.0f;
    float zLimit = 180.0f;
    bool enableCollision = false;

    /// True while the constraint acts in the world (both bodies simulated). Connections are
    /// made before each fixed step.
    bool isConnected() const;

    void reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::WorldImpl;
    physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace eng

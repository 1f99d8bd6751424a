#pragma once
// The chase camera: follows a truck from behind and above, smoothed, looking down at a set
// pitch, and never below the ground.

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// The rig: this object follows the target; its view camera is the first child of its first
/// child (the object with the "Camera" component). Disabling that camera component stops the
/// view rendering and this rig following; enabling it again picks the target up at once.
///
/// Fields, in order: `target` (the followed object; unset: the first VehicleController's
/// object), `distance` (metres behind, 9), `height` (metres above, 6.5), `pitchAngle`
/// (degrees looking down, 31.11), `followSpeed` (how quickly the camera catches up, per
/// second, 5), `turnSpeed` (how quickly it swings round behind the truck, per second, 3),
/// `groundClearance` (metres the view keeps above the ground, 0.5), and for a truck that
/// hauls a trailer `haulDistance`, `haulHeight` (metres further back and higher, 1 and 0.5)
/// and `haulLookAhead` (metres ahead of the truck, along its heading, that the view is placed
/// from, 8): at the same pitch the view then looks past the load to the road ahead of the cab,
/// the trailer in its lower half (the eye no higher than the goal boards stay clear of the
/// timer for). The game writes distance, height and pitch directly (22 / 9.8 / 31.4 with a
/// trailer, 9 / 6.5 / 31.11 solo); the haul's extra comes on top, eased in and out as a trailer is coupled
/// and uncoupled.
class DrivingCamera : public eng::Component {
    ENG_COMPONENT(DrivingCamera)
public:
    eng::Ref<eng::GameObject> target;
    float distance = 9.0f;
    float height = 6.5f;
    float pitchAngle = 31.11f;
    float followSpeed = 5.0f;
    float turnSpeed = 3.0f;
    float groundClearance = 0.5f;
    float haulDistance = 1.0f;
    float haulHeight = 0.5f;
    float haulLookAhead = 8.0f;

    /// The object whose pose is the view: the first child of the first child, or this object
    /// when the rig has no such child.
    eng::GameObject& viewObject() const;
    /// False while the view's camera component is disabled.
    bool following() const;
    /// Jumps to the place behind the target at once, without smoothing.
    void snap();

    void reflect(eng::Fields& f) override;
    void LateUpdate() override;

private:
    eng::GameObject* followed();
    void place(float dt);

    bool placed_ = false;
    glm::vec3 focus_{0.0f};
    float yaw_ = 0.0f;  // degrees
    float lookUpTimer_ = 0.0f;
    float haulShare_ = 0.0f;  // 0 solo .. 1 hauling: how much of the haul's extra applies
};

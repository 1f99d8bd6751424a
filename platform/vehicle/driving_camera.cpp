#include "platform/vehicle/driving_camera.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

namespace {

// A target further than this from the camera's focus has been moved, not driven: jump.
constexpr float kSnapDistance = 60.0f;
// How often (seconds) an unset target is looked for.
constexpr float kLookUpInterval = 0.5f;
// Rays for the ground start this high above the view.
constexpr float kGroundProbeHeight = 200.0f;

// Yaw in degrees from the horizontal part of the forward vector: 0 along +z, 90 along +x.
float headingOf(const eng::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

/// Turns `from` towards `to` the short way round by `share` of the difference.
float approachAngle(float from, float to, float share) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + d * share;
}

}  // namespace

void DrivingCamera::reflect(eng::Fields& f) {
    f.field("target", target)
        .field("distance", distance)
        .field("height", height)
        .field("pitchAngle", pitchAngle)
        .field("followSpeed", followSpeed)
        .field("turnSpeed", turnSpeed)
        .field("groundClearance", groundClearance)
        .field("haulDistance", haulDistance)
        .field("haulHeight", haulHeight)
        .field("haulLookAhead", haulLookAhead);
}

eng::GameObject& DrivingCamera::viewObject() const {
    eng::GameObject& self = gameObject();
    if (self.childCount() == 0) return self;
    eng::GameObject& pivot = self.child(0);
    return pivot.childCount() == 0 ? self : pivot.child(0);
}

bool DrivingCamera::following() const {
    const eng::Component* camera = viewObject().getComponentByTypeName("Camera");
    // A view object without a Camera component counts as following.
    return !camera || camera->enabled();
}

eng::GameObject* DrivingCamera::followed() {
    if (eng::GameObject* t = target.get()) return t;
    // Searches are spaced out by the timer; a hit is stored in target, which ends the searching.
    // In between, null makes place() leave the view as it is.
    lookUpTimer_ -= eng::Time::unscaledDeltaTime();
    if (lookUpTimer_ > 0.0f) return nullptr;
    lookUpTimer_ = kLookUpInterval;
    if (auto* vc = eng::Engine::current().findObjectOfType<VehicleController>()) {
        target = &vc->gameObject();
        return &vc->gameObject();
    }
    return nullptr;
}

void DrivingCamera::snap() {
    // With placed_ cleared, place() takes the jump branch, where dt plays no part. If there is no
    // target yet, the flag stays false and the jump happens once one is found.
    placed_ = false;
    place(0.0f);
}

void DrivingCamera::LateUpdate() {
    if (!following()) {
        placed_ = false;  // picks the target up at once when it is switched on again
        return;
    }
    place(eng::Time::deltaTime());
}

void DrivingCamera::place(float dt) {
    eng::GameObject* t = followed();
    if (!t) return;
    const eng::Transform& tt = t->transform();
    const glm::vec3 goal = tt.position();
    const float heading = headingOf(tt);
    const VehicleController* vc = t->getComponent<VehicleController>();
    const float hauling = vc && vc->trailer() ? 1.0f : 0.0f;
    if (!placed_ || glm::length(goal - focus_) > kSnapDistance) {
        haulShare_ = hauling;
        focus_ = goal;
        yaw_ = heading;
        placed_ = true;
    } else {
        focus_ += (goal - focus_) * (1.0f - std::exp(-std::max(followSpeed, 0.0f) * dt));
        yaw_ = approachAngle(yaw_, heading, 1.0f - std::exp(-std::max(turnSpeed, 0.0f) * dt));
        // The view backs off over a second or two as a trailer comes on, not in one frame.
        haulShare_ += (hauling - haulShare_) * (1.0f - std::exp(-std::max(followSpeed, 0.0f) * 0.25f * dt));
    }

    const float back = distance + (haulDistance - haulLookAhead) * haulShare_;
    const float up = height + haulHeight * haulShare_;

    const glm::quat yawRot = eng::eulerDegreesToQuat({0.0f, yaw_, 0.0f});
    glm::vec3 eye = focus_ - (yawRot * glm::vec3(0, 0, 1)) * back + glm::vec3(0, up, 0);
    eng::RaycastHit hit;
    eng::QueryFilter ground;
    ground.hitBodies = false;
    auto& world = eng::PhysicsWorld::of(eng::Engine::current());
    if (world.raycast(eye + glm::vec3(0, kGroundProbeHeight, 0), {0, -1, 0}, kGroundProbeHeight * 2.0f, &hit,
                      ground))
        eye.y = std::max(eye.y, hit.point.y + groundClearance);

    transform().setPositionAndRotation(focus_, yawRot);
    eng::GameObject& view = viewObject();
    const glm::quat look = eng::eulerDegreesToQuat({pitchAngle, yaw_, 0.0f});
    if (&view == &gameObject())
        transform().setPositionAndRotation(eye, look);
    else
        view.transform().setPositionAndRotation(eye, look);
}

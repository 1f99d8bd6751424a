#pragma once
// Internal to the vehicle package: the wheels of one body, as suspension rays that push the
// body up and pass drive, brake and side grip to the ground. Rides on the body through the
// physics world, so it exists in the simulation exactly while the body does.

#include "engine/physics/bullet_access.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>


namespace vehicle_detail {

struct WheelDef {
    glm::vec3 mount{0.0f};  ///< top of the suspension, in the body object's local space
    float radius = 0.5f;
    bool steered = false;
    bool driven = false;
};

struct SuspensionDef {
    float restLength = 0.35f;   ///< metres
    float travel = 0.25f;       ///< metres either way
    float stiffness = 20.0f;    ///< per unit of body mass: (m/s²) per metre of compression
    float compression = 1.8f;   ///< damping while compressing, per unit of mass
    float rebound = 2.2f;       ///< damping while extending
    float grip = 1.6f;          ///< tyre friction coefficient
    float rollInfluence = 0.05f;  ///< how much side grip rolls the body (0: none, 1: fully)
};

class WheelSet final : public eng::physics_access::BodyAction {
public:
    WheelSet();
    ~WheelSet() override;
    WheelSet(const WheelSet&) = delete;
    WheelSet& operator=(const WheelSet&) = delete;

    /// Takes effect at the next attach.
    void configure(std::vector<WheelDef> wheels, const SuspensionDef& suspension, const glm::vec3& centerOfMass);
    /// The rays never hit these bodies (the trailer behind, the truck in front).
    void setIgnored(std::vector<const btRigidBody*> bodies);

    void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void detach(btDiscreteDynamicsWorld& world) override;
    bool attached() const { return vehicle_ != nullptr; }

    size_t count() const { return wheels_.size(); }
    const WheelDef& def(size_t i) const { return wheels_[i]; }
    /// Steering angle of the steered wheels, radians, positive to the right.
    void setSteering(float radians);
    /// Drive force at each driven wheel (newtons, negative backwards).
    void setDrive(float newtonsPerWheel);
    /// Brake force at each wheel (newtons).
    void setBrake(float newtonsPerWheel);
    /// Parked: with wheels on the ground, whatever moves the body along the ground in a step
    /// is taken away at its end, as brakes gripping a standing vehicle would. Rays and
    /// suspension go on, so the body still rests on its springs.
    void setHold(bool hold) { hold_ = hold; }

    int wheelsOnGround() const;
    /// World pose of wheel i's hub (for the wheel models).
    bool wheelPose(size_t i, glm::vec3& position, glm::quat& rotation) const;
    /// Rolling speed of the driven wheels, m/s along the body's forward axis.
    float drivenWheelSpeed() const;

private:
    class Raycaster;
    class Vehicle;
    std::vector<WheelDef> wheels_;
    SuspensionDef suspension_;
    glm::vec3 com_{0.0f};
    std::vector<const btRigidBody*> ignored_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<Vehicle> vehicle_;
    btRigidBody* body_ = nullptr;
    float steering_ = 0.0f, drive_ = 0.0f, brake_ = 0.0f;
    bool hold_ = false;
};

}  // namespace vehicle_detail

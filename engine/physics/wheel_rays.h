#pragma once
// The wheels of one rigid body as suspension rays: each wheel casts down from its mount,
// its spring pushes the body up, and drive, brake and side grip pass to the ground it hits.
// The rays ride on the body through the physics world: bound to a Rigidbody they exist in the
// simulation exactly while the body does. No physics library type appears here.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace eng {

class Rigidbody;

struct WheelDef {
    glm::vec3 mount{0.0f};  ///< top of the suspension, in the body object's local space (metres)
    float radius = 0.5f;    ///< metres
    bool steered = false;
    bool driven = false;
};

struct SuspensionDef {
    float restLength = 0.35f;     ///< metres
    float travel = 0.25f;         ///< metres either way
    float stiffness = 20.0f;      ///< per unit of body mass: (m/s²) per metre of compression
    float compression = 1.8f;     ///< damping while compressing, per unit of mass
    float rebound = 2.2f;         ///< damping while extending
    float grip = 1.6f;            ///< tyre friction coefficient
    float rollInfluence = 0.05f;  ///< how much side grip rolls the body (0: none, 1: fully)
};

class WheelRays {
public:
    WheelRays();
    /// Unbinds first, so the simulation never holds rays whose owner is gone.
    ~WheelRays();
    WheelRays(const WheelRays&) = delete;
    WheelRays& operator=(const WheelRays&) = delete;

    /// The wheels and springs; takes effect at the next bind.
    void configure(std::vector<WheelDef> wheels, const SuspensionDef& suspension);
    /// Rides on `body` in the running engine's world (from its next step) until unbind.
    /// Binding again moves the rays to the new body.
    void bind(Rigidbody& body);
    /// Takes the rays out of the simulation; harmless when not bound.
    void unbind();
    bool bound() const { return bound_; }
    /// True while the rays are in the simulation (bound and the body simulated).
    bool attached() const;

    /// The rays never hit these bodies (the trailer behind, the truck in front). Bodies that
    /// are not in the world are left out.
    void setIgnored(const std::vector<const Rigidbody*>& bodies);

    size_t count() const;
    const WheelDef& def(size_t i) const;
    /// Steering angle of the steered wheels, radians, positive to the right.
    void setSteering(float radians);
    /// Drive force at each driven wheel (newtons, negative backwards).
    void setDrive(float newtonsPerWheel);
    /// Brake force at each wheel (newtons).
    void setBrake(float newtonsPerWheel);
    /// Parked: with wheels on the ground, whatever moves the body along the ground in a step
    /// is taken away at its end, as brakes gripping a standing vehicle would. Rays and
    /// suspension go on, so the body still rests on its springs.
    void setHold(bool hold);

    int wheelsOnGround() const;
    /// World pose of wheel i's hub (for the wheel models); false while not simulated.
    bool wheelPose(size_t i, glm::vec3& position, glm::quat& rotation) const;
    /// Speed of the body along its forward axis, m/s: how fast the driven wheels roll.
    float drivenWheelSpeed() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    bool bound_ = false;
};

}  // namespace eng

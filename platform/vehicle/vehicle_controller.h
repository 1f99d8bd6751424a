#pragma once
// The player's truck: a heavy vehicle on suspension rays with an automatic gearbox, brakes,
// speed-sensitive steering and a fifth wheel for a trailer. Put it on the object that
// carries the truck's Rigidbody (a truck of about 8 t with a low centre of mass) and one
// solid collider for the cab and frame.
//
// Input reaches it only while `canControl` is on: the player's keys and controller through
// the VehicleActions bindings (by default up/W gas, down/S brake and, held at a standstill,
// reverse; left/A and right/D steer; space the hand brake), the
// enabled MobileButtons (the same, from the on-screen pedals), and `setInput` (a driver
// program, whose brake never reverses). With `canControl` off it gets none and rolls to a stop.

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Rigidbody;
}
namespace eng {
class WheelRays;
}
class Trailer;

/// The truck's player actions (engine InputActions): steer left and right, gas, brake and
/// the hand brake, by default the arrows and WASD, space, and on a controller the left stick,
/// the right and left triggers and X.
struct VehicleActions {
    static constexpr const char* kSteerLeft = "SteerLeft";
    static constexpr const char* kSteerRight = "SteerRight";
    static constexpr const char* kGas = "Gas";
    static constexpr const char* kBrake = "Brake";
    static constexpr const char* kHandbrake = "Handbrake";
};
/// Declares the VehicleActions with their default bindings (registerVehicleComponents does).
void declareVehicleActions();

/// Fields, in order:
/// - `canControl` (true): whether any input reaches the truck;
/// - wheels: `axles` (local z of each axle, front first, metres), `steeredAxles` (the first
///   n axles steer, 1), `drivenAxles` (the last n are driven, 2), `trackWidth` (between the
///   wheel centres of an axle, 2.05), `wheelRadius` (0.53), `wheelMountHeight` (local y of
///   the top of the suspension, 0.86), `wheelModels` (optional objects posed as the wheels,
///   left then right of each axle, front first);
/// - suspension: `suspensionLength` (0.4 m at rest), `suspensionStiffness` (20 per unit of
///   mass), `suspensionDamping` (1.8), `tireGrip` (1.6);
/// - engine: `maxTorque` (N·m, 1500), `gearRatios` (6.5 4.2 2.8 1.9 1.35 1.0), `reverseRatio`
///   (6.0), `finalDrive` (4.0), `idleRpm` (700), `maxRpm` (2300), `maxSpeed` (km/h, 95);
/// - `brakeForce` (N over all wheels, 60000), `maxSteerAngle` (degrees, 32), `steerSpeed`
///   (degrees per second, 70);
/// - `hitch` (the fifth wheel, local, metres: (0, 1.35, −1.75)).
class VehicleController : public eng::Component {
    ENG_COMPONENT(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    bool canControl = true;

    std::vector<float> axles{3.1f, -1.05f, -2.45f};
    int steeredAxles = 1;
    int drivenAxles = 2;
    float trackWidth = 2.05f;
    float wheelRadius = 0.53f;
    float wheelMountHeight = 0.86f;
    std::vector<eng::Ref<eng::GameObject>> wheelModels;

    float suspensionLength = 0.4f;
    float suspensionStiffness = 20.0f;
    float suspensionDamping = 1.8f;
    float tireGrip = 1.6f;

    float maxTorque = 1500.0f;
    std::vector<float> gearRatios{6.5f, 4.2f, 2.8f, 1.9f, 1.35f, 1.0f};
    float reverseRatio = 6.0f;
    float finalDrive = 4.0f;
    float idleRpm = 700.0f;
    float maxRpm = 2300.0f;
    float maxSpeed = 95.0f;

    float brakeForce = 60000.0f;
    float maxSteerAngle = 32.0f;
    float steerSpeed = 70.0f;

    glm::vec3 hitch{0.0f, 1.35f, -1.75f};

    /// Input from a driver program (the route follower, tests): throttle and brake in
    /// [0, 1], steer in [-1, 1] (right positive). It stays until set again or cleared, and
    /// like every input it only counts while `canControl` is on.
    void setInput(float throttle, float brake, float steer);
    void clearInput();

    /// What the truck is doing with its input in this step (zero while it cannot be controlled).
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steer_; }
    /// Steering angle of the front wheels now, degrees, right positive.
    float steerAngle() const { return steerAngle_; }
    /// Share of `brakeForce` on the brakes in this step (a coupled trailer brakes as much).
    float appliedBrake() const { return brakeApplied_; }
    /// True while the brakes hold the stopped truck still.
    bool holding() const { return holding_; }

    /// Speed along the truck's heading, m/s (negative when reversing), and its size in km/h.
    float speed() const;
    float speedKmh() const;
    /// Gear engaged: 1 to the number of gears, -1 reverse.
    int gear() const { return gear_; }
    /// "R", or the gear number.
    std::string gearLabel() const;
    float rpm() const { return rpm_; }
    /// Wheels touching the ground.
    int wheelsOnGround() const;

    /// Couples `trailer`: it is placed with its kingpin on the hitch, facing the truck's way,
    /// moving with the truck, and held there by its joint from the next step on. Returns false
    /// (and logs) if the truck or the trailer has no rigid body.
    bool attachTrailer(Trailer& trailer);
    /// Uncouples the trailer, which parks where it stands.
    void detachTrailer();
    /// The coupled trailer, if any.
    Trailer* trailer() const;

    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void configureWheels();
    void readInput();
    void drive();
    float engineTorque(float rpm) const;
    float wheelRpm(float ratio) const;

    std::unique_ptr<eng::WheelRays> wheels_;
    eng::Ref<eng::Rigidbody> body_;
    eng::Ref<Trailer> trailer_;
    bool hasDriverInput_ = false;
    float driverThrottle_ = 0.0f, driverBrake_ = 0.0f, driverSteer_ = 0.0f;
    float throttle_ = 0.0f, brake_ = 0.0f, steer_ = 0.0f;
    bool handbrake_ = false;
    bool reverseWanted_ = false;
    float brakeApplied_ = 0.0f;
    bool holding_ = false;
    float steerAngle_ = 0.0f;
    int gear_ = 1;
    float rpm_ = 0.0f;
    float shiftTimer_ = 0.0f;
};

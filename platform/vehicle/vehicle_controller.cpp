#include "platform/vehicle/vehicle_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_rays.h"
#include "platform/vehicle/mobile_buttons.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vehicle_constants;

namespace {

// Share of the engine's torque that reaches the wheels.
constexpr float kDrivelineEfficiency = 0.85f;
// The engine holding back when the gas is off, as a share of the truck's weight.
constexpr float kEngineBraking = 0.05f;
// Below this speed (m/s) with no gas the brakes hold the truck still.
constexpr float kHoldSpeed = 0.3f;
// The truck changes between forward and reverse only below this speed (m/s).
constexpr float kDirectionChangeSpeed = 0.5f;
// Seconds without drive while a gear changes.
constexpr float kShiftTime = 0.25f;
// Up-shift near the top of the rev range, down-shift near idle.
constexpr float kShiftUpShare = 0.87f;
constexpr float kShiftDownFactor = 1.6f;
// Steering narrows with speed, to this share of full lock at kSteerFadeSpeed (m/s) and above.
constexpr float kHighSpeedSteer = 0.3f;
constexpr float kSteerFadeSpeed = 22.0f;

float clamp01(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); }
float clampSigned(float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f); }

}  // namespace

VehicleController::VehicleController() : wheels_(std::make_unique<eng::WheelRays>()) {}

VehicleController::~VehicleController() = default;

void VehicleController::reflect(eng::Fields& f) {
    f.field("canControl", canControl)
        .field("axles", axles)
        .field("steeredAxles", steeredAxles)
        .field("drivenAxles", drivenAxles)
        .field("trackWidth", trackWidth)
        .field("wheelRadius", wheelRadius)
        .field("wheelMountHeight", wheelMountHeight)
        .field("wheelModels", wheelModels)
        .field("suspensionLength", suspensionLength)
        .field("suspensionStiffness", suspensionStiffness)
        .field("suspensionDamping", suspensionDamping)
        .field("tireGrip", tireGrip)
        .field("maxTorque", maxTorque)
        .field("gearRatios", gearRatios)
        .field("reverseRatio", reverseRatio)
        .field("finalDrive", finalDrive)
        .field("idleRpm", idleRpm)
        .field("maxRpm", maxRpm)
        .field("maxSpeed", maxSpeed)
        .field("brakeForce", brakeForce)
        .field("maxSteerAngle", maxSteerAngle)
        .field("steerSpeed", steerSpeed)
        .field("hitch", hitch);
}

void VehicleController::OnEnable() {
    eng::Rigidbody* rb = getComponent<eng::Rigidbody>();
    body_ = rb;
    if (!rb) {
        eng::logWarning("VehicleController on {} has no Rigidbody on its object, so it cannot drive",
                        gameObject().path());
        return;
    }
    configureWheels();
    wheels_->bind(*rb);
    rpm_ = idleRpm;
}

void VehicleController::OnDisable() { wheels_->unbind(); }

void VehicleController::configureWheels() {
    std::vector<eng::WheelDef> defs;
    const int n = static_cast<int>(axles.size());
    for (int i = 0; i < n; ++i)
        for (const float side : {-0.5f, 0.5f}) {
            eng::WheelDef w;
            w.mount = {side * trackWidth, wheelMountHeight, axles[static_cast<size_t>(i)]};
            w.radius = wheelRadius;
            w.steered = i < steeredAxles;
            w.driven = i >= n - drivenAxles;
            defs.push_back(w);
        }
    eng::SuspensionDef s;
    s.restLength = suspensionLength;
    s.stiffness = suspensionStiffness;
    s.compression = suspensionDamping;
    s.rebound = suspensionDamping * 1.2f;
    s.grip = tireGrip;
    wheels_->configure(std::move(defs), s);
}

void VehicleController::setInput(float throttle, float brake, float steer) {
    hasDriverInput_ = true;
    driverThrottle_ = clamp01(throttle);
    driverBrake_ = clamp01(brake);
    driverSteer_ = clampSigned(steer);
}

void VehicleController::clearInput() {
    hasDriverInput_ = false;
    driverThrottle_ = driverBrake_ = driverSteer_ = 0.0f;
}

float VehicleController::speed() const {
    const eng::Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

float VehicleController::speedKmh() const { return std::abs(speed()) * 3.6f; }

std::string VehicleController::gearLabel() const { return gear_ < 0 ? "R" : std::to_string(gear_); }

int VehicleController::wheelsOnGround() const { return wheels_->wheelsOnGround(); }

Trailer* VehicleController::trailer() const {
    Trailer* t = trailer_.get();
    return t && t->coupledBody() == body_.get() && body_.get() ? t : nullptr;
}

bool VehicleController::attachTrailer(Trailer& t) {
    eng::Rigidbody* own = body_.get();
    eng::Rigidbody* other = t.getComponent<eng::Rigidbody>();
    if (!own || !other) {
        eng::logWarning("VehicleController on {} cannot couple {}: both need a Rigidbody",
                        gameObject().path(), t.gameObject().path());
        return false;
    }
    if (Trailer* old = trailer(); old && old != &t) detachTrailer();
    // Kingpin on the fifth wheel, facing the truck's way, moving as the truck moves.
    const eng::Transform& truck = transform();
    const glm::quat rot = truck.rotation();
    const glm::vec3 kingpin = rot * (t.kingpin * t.transform().lossyScale());
    t.transform().setPositionAndRotation(truck.transformPoint(hitch) - kingpin, rot);
    other->setKinematic(false);
    other->setVelocity(own->velocity());
    t.couple(*own);
    t.followTruck(brakeApplied_, holding_);
    trailer_ = &t;
    return true;
}

void VehicleController::detachTrailer() {
    if (Trailer* t = trailer()) t->uncouple();
    trailer_ = nullptr;
}

void VehicleController::Start() {
    // A trailer placed in the scene already on this truck's hitch is this truck's trailer.
    if (trailer_.get() || !body_.get()) return;
    for (eng::Component* c : eng::Engine::current().allComponents(false))
        if (auto* t = dynamic_cast<Trailer*>(c); t && t->coupledBody() == body_.get()) {
            t->followTruck(brakeApplied_, holding_);
            trailer_ = t;
            return;
        }
}

void VehicleController::FixedUpdate() {
    readInput();
    drive();
    if (Trailer* t = trailer()) t->followTruck(brakeApplied_, holding_);
}

void VehicleController::readInput() {
    throttle_ = brake_ = steer_ = 0.0f;
    handbrake_ = false;
    reverseWanted_ = false;
    if (!canControl) return;
    float throttle = 0.0f, brake = 0.0f, steer = 0.0f;
    using eng::Input;
    // Keys and controller alike, through the player's bindings (declareVehicleActions).
    throttle = Input::action(VehicleActions::kGas);
    brake = Input::action(VehicleActions::kBrake);
    steer = Input::action(VehicleActions::kSteerRight) - Input::action(VehicleActions::kSteerLeft);
    handbrake_ = Input::action(VehicleActions::kHandbrake) >= eng::kPadPressThreshold;

    const DriveInput touch = MobileButtons::combined();
    throttle = std::max(throttle, touch.throttle);
    brake = std::max(brake, touch.brake);
    steer += touch.steer;
    // A player's brake pedal held at a standstill backs up; a driver program's only brakes.
    reverseWanted_ = brake > 0.0f;
    if (hasDriverInput_) {
        throttle = std::max(throttle, driverThrottle_);
        brake = std::max(brake, driverBrake_);
        steer += driverSteer_;
    }
    throttle_ = clamp01(throttle);
    brake_ = clamp01(brake);
    steer_ = clampSigned(steer);
}

float VehicleController::wheelRpm(float ratio) const {
    return std::abs(speed()) / std::max(wheelRadius, 0.05f) * ratio * finalDrive * 60.0f /
           (2.0f * std::numbers::pi_v<float>);
}

float VehicleController::engineTorque(float rpm) const {
    // A diesel's curve: most of its torque from idle, a broad peak mid-range, a little less at the top.
    const float x = std::clamp((rpm - idleRpm) / std::max(maxRpm - idleRpm, 1.0f), 0.0f, 1.0f);
    return maxTorque * (0.8f + 0.7f * x - 0.7f * x * x) / 0.975f;
}

void VehicleController::drive() {
    eng::Rigidbody* rb = body_.get();
    if (!rb || !wheels_->attached() || gearRatios.empty()) return;
    const float dt = eng::Time::fixedDeltaTime();
    const float v = speed();

    // Forward and reverse swap only when nearly stopped: the player's brake held at rest
    // reverses, gas held while reversing goes forward again.
    if (gear_ > 0 && reverseWanted_ && throttle_ <= 0.0f && v < kDirectionChangeSpeed)
        gear_ = -1;
    else if (gear_ < 0 && throttle_ > 0.0f && v > -kDirectionChangeSpeed)
        gear_ = 1;
    float driveRequest = gear_ > 0 ? throttle_ : brake_;
    float brakeRequest = gear_ > 0 ? brake_ : throttle_;
    if (handbrake_) {
        driveRequest = 0.0f;
        brakeRequest = 1.0f;
    }
    if (brakeRequest > 0.0f) driveRequest = 0.0f;

    // Automatic gearbox.
    const int gears = static_cast<int>(gearRatios.size());
    gear_ = gear_ < 0 ? -1 : std::clamp(gear_, 1, gears);
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (gear_ > 0) {
        const float up = maxRpm * kShiftUpShare;
        auto revs = [&](int g) { return wheelRpm(gearRatios[static_cast<size_t>(g - 1)]); };
        // Down-shifts are at once, as far as needed (a truck stopped by a wall is in first
        // straight away); an up-shift takes the drive away for a moment.
        while (gear_ > 1 && revs(gear_) < idleRpm * kShiftDownFactor && revs(gear_ - 1) < up * 0.9f) --gear_;
        if (shiftTimer_ <= 0.0f && gear_ < gears && revs(gear_) > up) {
            ++gear_;
            shiftTimer_ = kShiftTime;
        }
    }
    const float ratio = gear_ > 0 ? gearRatios[static_cast<size_t>(gear_ - 1)] : reverseRatio;
    const float turning = wheelRpm(ratio);
    // The clutch slips below idle, so the engine never stalls.
    rpm_ = std::clamp(std::max(turning, idleRpm + driveRequest * 500.0f), idleRpm, maxRpm);

    float torque = shiftTimer_ > 0.0f ? 0.0f : engineTorque(rpm_) * driveRequest;
    if (turning >= maxRpm || speedKmh() >= maxSpeed) torque = 0.0f;
    float force = torque * ratio * finalDrive * kDrivelineEfficiency / std::max(wheelRadius, 0.05f);
    if (gear_ < 0) force = -force;

    const int wheels = static_cast<int>(wheels_->count());
    const int driven = std::clamp(drivenAxles, 0, static_cast<int>(axles.size())) * 2;
    wheels_->setDrive(driven > 0 ? force / static_cast<float>(driven) : 0.0f);

    const float weight = std::max(rb->mass, 0.0f) * kGravity;
    float brakeTotal = brakeRequest * brakeForce + weight * kRollingResistance;
    if (driveRequest <= 0.0f) brakeTotal += weight * kEngineBraking;
    if (driveRequest <= 0.0f && std::abs(v) < kHoldSpeed)
        brakeTotal = std::max(brakeTotal, weight * kHoldBrake);
    brakeApplied_ = brakeRequest;
    holding_ = driveRequest <= 0.0f && std::abs(v) < kHoldSpeed;
    wheels_->setHold(holding_);
    wheels_->setBrake(wheels > 0 ? brakeTotal / static_cast<float>(wheels) : 0.0f);

    // Steering turns the wheels at a limited rate, less far the faster the truck goes.
    const float fade = std::clamp(std::abs(v) / kSteerFadeSpeed, 0.0f, 1.0f);
    const float target = steer_ * maxSteerAngle * (1.0f - (1.0f - kHighSpeedSteer) * fade);
    const float step = std::max(steerSpeed, 0.0f) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -step, step);
    wheels_->setSteering(glm::radians(steerAngle_));

    Trailer* t = trailer();
    wheels_->setIgnored({t ? t->getComponent<eng::Rigidbody>() : nullptr});
}

void VehicleController::LateUpdate() {
    for (size_t i = 0; i < wheelModels.size(); ++i) {
        eng::GameObject* model = wheelModels[i].get();
        glm::vec3 p;
        glm::quat q;
        if (model && wheels_->wheelPose(i, p, q)) model->transform().setPositionAndRotation(p, q);
    }
}

void declareVehicleActions() {
    using eng::ActionBinding;
    using eng::InputActions;
    using eng::KeyCode;
    using eng::PadAxis;
    using eng::PadControl;
    InputActions::declare(
        VehicleActions::kSteerLeft,
        ActionBinding{{KeyCode::LeftArrow, KeyCode::A}, PadControl::axisNegative(PadAxis::LeftX)});
    InputActions::declare(
        VehicleActions::kSteerRight,
        ActionBinding{{KeyCode::RightArrow, KeyCode::D}, PadControl::axisPositive(PadAxis::LeftX)});
    InputActions::declare(
        VehicleActions::kGas,
        ActionBinding{{KeyCode::UpArrow, KeyCode::W}, PadControl::axisPositive(PadAxis::RightTrigger)});
    InputActions::declare(
        VehicleActions::kBrake,
        ActionBinding{{KeyCode::DownArrow, KeyCode::S}, PadControl::axisPositive(PadAxis::LeftTrigger)});
    InputActions::declare(VehicleActions::kHandbrake,
                          ActionBinding{{KeyCode::Space}, PadControl::button(eng::PadButton::X)});
}

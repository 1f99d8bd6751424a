/*
 * Keeps three generated sounds playing while the component is enabled and shapes them from the
 * truck's state. OnEnable starts a voice for each generator and OnDisable stops them. In between,
 * Update hands the VehicleController on the same object to follow, which sets parameters on the
 * generators and leaves the voices alone.
 */
#include "platform/vehicle/vehicle_sounds.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace {

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

void VehicleSounds::reflect(eng::Fields& f) {
    f.field("engineVolume", engineVolume)
        .field("squealVolume", squealVolume)
        .field("beeperVolume", beeperVolume)
        .field("cylinders", cylinders);
}

void VehicleSounds::OnEnable() {
    auto& out = eng::Audio::backend();
    motorVoice_ = out.playProcedural(motor_, clamp01(engineVolume));
    squealVoice_ = out.playProcedural(squeal_, clamp01(squealVolume));
    beeperVoice_ = out.playProcedural(beeper_, clamp01(beeperVolume));
    // Sets the parameters at once, so the sounds need not wait for the first Update.
    if (const auto* vehicle = gameObject().getComponent<VehicleController>()) follow(*vehicle);
}

void VehicleSounds::OnDisable() { stopVoices(); }

void VehicleSounds::stopVoices() {
    auto& out = eng::Audio::backend();
    for (eng::VoiceId* voice : {&motorVoice_, &squealVoice_, &beeperVoice_}) {
        if (*voice) out.stop(*voice);
        *voice = 0;
    }
}

void VehicleSounds::Update() {
    if (const auto* vehicle = gameObject().getComponent<VehicleController>()) follow(*vehicle);
}

void VehicleSounds::follow(const VehicleController& v) {
    // What the motor is asked for: the throttle going forward; in reverse the brake pedal
    // drives (held at a standstill it backs the truck up).
    const float drive = v.gear() > 0 ? v.throttleInput() : v.brakeInput();
    const float revs = clamp01((v.rpm() - v.idleRpm) / std::max(v.maxRpm - v.idleRpm, 1.0f));
    // Revolutions per second times half the cylinders: 700 rpm with 6 cylinders gives 35 Hz.
    motor_->setFrequency(v.rpm() / 60.0f * static_cast<float>(std::max(cylinders, 1)) / 2.0f);
    motor_->setLevel(clamp01(0.35f + 0.35f * revs + 0.3f * drive));
    motor_->setLoad(clamp01(drive * (0.5f + 0.5f * revs)));

    // Rises from 0 at kHardBrake to 1 at full brake, so a brake share of 0.8 gives 0.5.
    const float hardness = clamp01((v.appliedBrake() - kHardBrake) / (1.0f - kHardBrake));
    const float fastEnough = clamp01((std::abs(v.speedKmh()) - kSquealSpeedKmh) / 20.0f);
    squeal_->setLevel(hardness * fastEnough);

    beeper_->setOn(v.gear() < 0);
}

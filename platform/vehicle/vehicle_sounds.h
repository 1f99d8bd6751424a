#pragma once
// The sounds of a truck, made by code (engine/audio/synth.h): the motor's note, whose pitch
// follows the engine speed and whose loudness follows engine speed and throttle; a tyre
// squeal while it brakes hard at speed; and the reverse beeper while reverse gear is in.
// Put it on the object with the VehicleController. Its volumes are the voices' own; the
// listener volume (the game's sound slider) applies over them as to every sound.

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/component.h"

#include <memory>

class VehicleController;

/// Fields: `engineVolume` (0..1, 0.7), `squealVolume` (0.6), `beeperVolume` (0.5),
/// `cylinders` (6; a four-stroke motor fires half of them each revolution).
class VehicleSounds : public eng::Component {
    ENG_COMPONENT(VehicleSounds)
public:
    float engineVolume = 0.7f;
    float squealVolume = 0.6f;
    float beeperVolume = 0.5f;
    int cylinders = 6;

    /// The three sounds with the parameters of the last frame (read by tests and checks).
    const eng::MotorNote& motor() const { return *motor_; }
    const eng::FrictionSqueal& squeal() const { return *squeal_; }
    const eng::Beeper& beeper() const { return *beeper_; }

    /// Brake share (of the truck's brake force) from which braking counts as hard, and the
    /// speed (km/h) below which the tyres do not squeal.
    static constexpr float kHardBrake = 0.6f;
    static constexpr float kSquealSpeedKmh = 15.0f;

    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void follow(const VehicleController& vehicle);
    void stopVoices();

    std::shared_ptr<eng::MotorNote> motor_ = std::make_shared<eng::MotorNote>();
    std::shared_ptr<eng::FrictionSqueal> squeal_ = std::make_shared<eng::FrictionSqueal>();
    std::shared_ptr<eng::Beeper> beeper_ = std::make_shared<eng::Beeper>();
    eng::VoiceId motorVoice_ = 0, squealVoice_ = 0, beeperVoice_ = 0;
};

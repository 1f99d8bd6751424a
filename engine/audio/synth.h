#pragma once
// Sounds made by code instead of read from a file: a motor's note, a squeal of friction and
// a warning beeper. Each is a `ProceduralSound` that the audio back end asks for samples on
// its own thread; the game sets their parameters from the main thread at any time (atomics,
// no locks), and the sound glides to the new values so changes never click.
//
// Headless and in tests the parameters are kept all the same, and `render` can be called
// directly to check what would be heard.

#include <atomic>
#include <cstdint>

namespace eng {

/// A sound rendered sample by sample. `render` runs on the audio thread: it must not lock,
/// allocate or touch engine objects.
class ProceduralSound {
public:
    virtual ~ProceduralSound() = default;
    /// Writes `frames` mono samples in [-1, 1] at `sampleRate` samples a second.
    virtual void render(float* out, int frames, int sampleRate) = 0;
};

/// The note of a combustion motor: a stack of harmonics on the firing frequency with a
/// little combustion noise, brighter and rougher under load.
class MotorNote final : public ProceduralSound {
public:
    /// Firing frequency in Hz (revolutions per second times firings per revolution).
    void setFrequency(float hz) { frequency_.store(hz, std::memory_order_relaxed); }
    /// Loudness 0..1.
    void setLevel(float level) { level_.store(level, std::memory_order_relaxed); }
    /// How hard the motor works, 0..1: more upper harmonics and noise.
    void setLoad(float load) { load_.store(load, std::memory_order_relaxed); }
    float frequency() const { return frequency_.load(std::memory_order_relaxed); }
    float level() const { return level_.load(std::memory_order_relaxed); }
    float load() const { return load_.load(std::memory_order_relaxed); }

    void render(float* out, int frames, int sampleRate) override;

private:
    std::atomic<float> frequency_{30.0f}, level_{0.0f}, load_{0.0f};
    // Audio-thread state.
    double phase_ = 0.0;
    float currentFrequency_ = 30.0f, currentLevel_ = 0.0f, currentLoad_ = 0.0f;
    std::uint32_t noise_ = 0x9e3779b9u;
};

/// A squeal of rubber on asphalt: a resonant band of noise around a high pitch that wavers.
class FrictionSqueal final : public ProceduralSound {
public:
    /// Loudness 0..1; 0 is silence.
    void setLevel(float level) { level_.store(level, std::memory_order_relaxed); }
    float level() const { return level_.load(std::memory_order_relaxed); }
    /// Centre pitch of the squeal, Hz.
    static constexpr float kPitchHz = 1150.0f;

    void render(float* out, int frames, int sampleRate) override;

private:
    std::atomic<float> level_{0.0f};
    double wobblePhase_ = 0.0, tonePhase_ = 0.0;
    float currentLevel_ = 0.0f;
    float band1_ = 0.0f, band2_ = 0.0f;  // resonator state
    std::uint32_t noise_ = 0x2545f491u;
};

/// A warning beeper: a tone on for half of each period, silent for the other half, starting
/// with a beep when switched on.
class Beeper final : public ProceduralSound {
public:
    void setOn(bool on) { on_.store(on, std::memory_order_relaxed); }
    bool on() const { return on_.load(std::memory_order_relaxed); }
    void setLevel(float level) { level_.store(level, std::memory_order_relaxed); }
    float level() const { return level_.load(std::memory_order_relaxed); }
    static constexpr float kPitchHz = 1000.0f;
    static constexpr float kPeriodSeconds = 1.0f;

    void render(float* out, int frames, int sampleRate) override;

private:
    std::atomic<bool> on_{false};
    std::atomic<float> level_{1.0f};
    bool wasOn_ = false;
    double tonePhase_ = 0.0;
    double cycleSeconds_ = 0.0;
    float gate_ = 0.0f;  // 0..1, eased so each beep starts and ends without a click
};

}  // namespace eng

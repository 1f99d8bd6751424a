#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

/// White noise in [-1, 1] from a xorshift generator: cheap, and the same every run.
float noise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

/// Per-sample factor of a glide that covers most of the way in `seconds`.
float glide(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

}  // namespace

void MotorNote::render(float* out, int frames, int sampleRate) {
    const float targetFrequency = std::clamp(frequency(), 5.0f, 2000.0f);
    const float targetLevel = std::clamp(level(), 0.0f, 1.0f);
    const float targetLoad = std::clamp(load(), 0.0f, 1.0f);
    const float k = glide(0.05f, sampleRate);
    for (int i = 0; i < frames; ++i) {
        currentFrequency_ += (targetFrequency - currentFrequency_) * k;
        currentLevel_ += (targetLevel - currentLevel_) * k;
        currentLoad_ += (targetLoad - currentLoad_) * k;
        // The phase runs over two firings, so the half-rate throb below stays continuous.
        phase_ += currentFrequency_ / static_cast<double>(sampleRate);
        if (phase_ >= 2.0) phase_ -= 2.0;
        // Harmonics fall off more slowly under load: the note grows brighter.
        const float falloff = 1.6f - 0.8f * currentLoad_;
        float sample = 0.0f;
        for (int h = 1; h <= 6; ++h)
            sample +=
                std::sin(static_cast<float>(kTwoPi * phase_ * h)) / std::pow(static_cast<float>(h), falloff);
        // An uneven firing half a note below gives the throb of a big motor.
        sample += 0.35f * std::sin(static_cast<float>(kTwoPi * phase_ * 0.5));
        // Combustion noise comes in bursts at the start of each firing.
        const float burst = std::fmod(phase_, 1.0) < 0.2 ? 1.0f : 0.2f;
        sample += (0.15f + 0.45f * currentLoad_) * burst * noise(noise_);
        out[i] = std::tanh(0.45f * sample) * currentLevel_;
    }
}

void FrictionSqueal::render(float* out, int frames, int sampleRate) {
    const float targetLevel = std::clamp(level(), 0.0f, 1.0f);
    const float k = glide(0.03f, sampleRate);
    const auto rate = static_cast<float>(sampleRate);
    for (int i = 0; i < frames; ++i) {
        currentLevel_ += (targetLevel - currentLevel_) * k;
        // The pitch wavers by a few per cent, six times a second.
        wobblePhase_ += 6.0 / sampleRate;
        if (wobblePhase_ >= 1.0) wobblePhase_ -= 1.0;
        const float pitch = kPitchHz * (1.0f + 0.04f * std::sin(static_cast<float>(kTwoPi * wobblePhase_)));
        tonePhase_ += pitch / rate;
        if (tonePhase_ >= 1.0) tonePhase_ -= 1.0;
        // A two-pole resonator on the noise (state-variable form) around the pitch.
        const float f = 2.0f * std::sin(static_cast<float>(kTwoPi) * pitch / (2.0f * rate));
        band2_ += f * band1_;
        const float high = noise(noise_) - band2_ - 0.15f * band1_;
        band1_ += f * high;
        const float sample = 0.6f * std::sin(static_cast<float>(kTwoPi * tonePhase_)) + 0.4f * band1_;
        out[i] = std::clamp(sample, -1.0f, 1.0f) * currentLevel_;
    }
}

void Beeper::render(float* out, int frames, int sampleRate) {
    const bool isOn = on();
    if (isOn && !wasOn_) cycleSeconds_ = 0.0;  // a beep straight away when switched on
    wasOn_ = isOn;
    const float lvl = std::clamp(level(), 0.0f, 1.0f);
    const float k = glide(0.004f, sampleRate);
    const double step = 1.0 / sampleRate;
    for (int i = 0; i < frames; ++i) {
        const bool sounding = isOn && cycleSeconds_ < kPeriodSeconds / 2.0;
        gate_ += ((sounding ? 1.0f : 0.0f) - gate_) * k;
        cycleSeconds_ += step;
        if (cycleSeconds_ >= kPeriodSeconds) cycleSeconds_ -= kPeriodSeconds;
        tonePhase_ += kPitchHz * step;
        if (tonePhase_ >= 1.0) tonePhase_ -= 1.0;
        // A square softened to its first two harmonics: piercing but not harsh.
        const auto p = static_cast<float>(kTwoPi * tonePhase_);
        out[i] = (std::sin(p) + std::sin(3.0f * p) / 3.0f) * 0.8f * gate_ * lvl;
    }
}

}  // namespace eng

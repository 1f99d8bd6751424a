/*
 * Mixes tones and noise bursts into one buffer of float samples whose length is fixed when the
 * track is made. Tones and noise add onto what is there, so layers may overlap in any order, and
 * whatever runs past the end is dropped. Scaling measures the finished mix, so it belongs after
 * the last layer and before the conversion to 16 bits.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Negative times become 0 and halves round up: 0.25 s is 5512.5, giving 5513 samples.
size_t sampleAt(double seconds) {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

/// Linear fade in over `attack`, out over `release`, for time t of a note `length` long.
double envelope(double t, double length, double attack, double release) {
    double e = 1.0;
    if (attack > 0.0 && t < attack) e = t / attack;
    // Where the fades overlap the lower one wins. With length 0.25 and release 0.2, the fade out
    // starts at 0.05 and is at half by 0.15.
    if (release > 0.0 && t > length - release) e = std::min(e, std::max(0.0, (length - t) / release));
    return e;
}

/// The minimal standard generator, written out so every platform draws the same numbers.
class Lehmer {
public:
    // A state of zero would stay zero for good, so seeds that reduce to it start from 1.
    explicit Lehmer(std::uint32_t seed) : state_(seed % 2147483647u == 0 ? 1u : seed % 2147483647u) {}
    /// A number in -1..1.
    double next() {
        // The product can exceed 32 bits, hence the widening before the remainder.
        state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 48271u) % 2147483647u);
        return static_cast<double>(state_) / 1073741823.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

}  // namespace

Track::Track(double seconds) : samples_(sampleAt(seconds), 0.0f) {}

void Track::tone(double start, double length, double fromHz, double toHz, double volume,
                 const std::vector<double>& harmonics, double attack, double release) {
    const size_t first = sampleAt(start);
    const size_t count = sampleAt(length);
    double phase = 0.0;  // in cycles of the fundamental, so a glide stays continuous
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        double v = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2.0 * std::numbers::pi * static_cast<double>(h + 1) * phase);
        samples_[first + i] += static_cast<float>(volume * envelope(t, length, attack, release) * v);
        phase += hz / kSampleRate;
    }
}

void Track::noise(double start, double length, double volume, double decay, double smoothing,
                  std::uint32_t seed) {
    Lehmer random(seed);
    const size_t first = sampleAt(start);
    const size_t count = sampleAt(length);
    double filtered = 0.0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A one-pole low-pass filter. Smoothing must stay below 1, where the gain would divide by
        // zero; at 0.6 the gain is 2.
        filtered = smoothing * filtered + (1.0 - smoothing) * random.next();
        // Darker noise is quieter; make up for the filter so `volume` means the same.
        const double gain = 1.0 / std::sqrt((1.0 - smoothing) / (1.0 + smoothing));
        // The short fades soften the edges, as the decay alone may not have reached silence by the
        // end.
        samples_[first + i] += static_cast<float>(volume * gain * filtered * std::exp(-t / decay) *
                                                  envelope(t, length, 0.002, 0.01));
    }
}

void Track::normalise(double peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent or empty track has no peak to divide by.
    if (loudest <= 0.0f) return;
    const float k = static_cast<float>(peak) / loudest;
    for (float& s : samples_) s *= k;
}

std::vector<std::int16_t> Track::pcm16() const {
    std::vector<std::int16_t> out;
    out.reserve(samples_.size());
    for (float s : samples_)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

}  // namespace soundgen

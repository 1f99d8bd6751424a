#pragma once
// A few sound-making primitives for the game's effects and jingles: tones with harmonics and
// pitch glides, filtered noise bursts, all shaped by simple envelopes and mixed into one
// mono track. Everything is deterministic: the same recipe gives the same samples.

#include <cstdint>
#include <vector>

namespace soundgen {

/// Samples per second of every sound made here.
inline constexpr int kSampleRate = 22050;

/// A mono track of samples in -1..1 (louder parts are clipped when written).
class Track {
public:
    explicit Track(double seconds);

    /// A tone from `start` for `length` seconds, gliding from `fromHz` to `toHz`, with the
    /// given strengths of the 1st, 2nd, 3rd ... harmonics; it fades in over `attack` and out
    /// over `release` seconds.
    void tone(double start, double length, double fromHz, double toHz, double volume,
              const std::vector<double>& harmonics, double attack, double release);
    /// Noise from `start` for `length` seconds that dies away with time constant `decay`
    /// (seconds); `smoothing` in 0..1 darkens it (0 white, near 1 a low rumble).
    void noise(double start, double length, double volume, double decay, double smoothing,
               std::uint32_t seed);
    /// Scales the track so its loudest sample reaches `peak`.
    void normalise(double peak);

    const std::vector<float>& samples() const { return samples_; }
    /// 16-bit PCM, rounded and clipped.
    std::vector<std::int16_t> pcm16() const;

private:
    std::vector<float> samples_;
};

}  // namespace soundgen

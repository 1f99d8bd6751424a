#pragma once
// The engine clock in integer ticks (microseconds), so sums of frame times are exact and
// waits end on the frame they should.

#include <cstdint>

namespace eng {

using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000;

inline constexpr double ticksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }
/// Rounds to the nearest tick.
Ticks secondsToTicks(double seconds);

/// Time as game code reads it; all values belong to the current frame.
struct Time {
    static float deltaTime();          ///< scaled frame time, seconds
    static float unscaledDeltaTime();  ///< real frame time, seconds
    static float time();               ///< scaled seconds since start
    static float unscaledTime();
    static Ticks timeTicks();
    static Ticks unscaledTimeTicks();
    static std::int64_t frameCount();
    static float timeScale();
    /// Survives scene loads. 0 stops scaled time (and physics); negative values count as 0.
    static void setTimeScale(float scale);
    static int targetFrameRate();
    /// 0 means no explicit target.
    static void setTargetFrameRate(int fps);
    static float fixedDeltaTime();  ///< 0.02 s
};

}  // namespace eng

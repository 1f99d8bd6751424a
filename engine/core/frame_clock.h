#pragma once
// The engine's clock for one run: frame times, scaled and unscaled totals, the frame count
// and the fixed-step debt, all in integer ticks. Real frame times arrive as doubles; their
// fractions of a tick are carried to the next frame, so 120 frames of 1/60 s are exactly 2 s.
// Internal to the engine: game code reads time through `Time` or the Engine's getters.

#include "engine/core/time.h"

#include <cstdint>

namespace eng {

struct FrameClock {
    Ticks delta = 0;          ///< scaled time of this frame
    Ticks unscaledDelta = 0;  ///< real time of this frame
    Ticks time = 0;           ///< scaled time since start
    Ticks unscaledTime = 0;   ///< real time since start
    Ticks fixedOwed = 0;      ///< scaled time not yet covered by fixed steps
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;        ///< survives scene loads; never negative
    double maxFrameSeconds = 0.0;  ///< longest real frame counted; 0: no limit

    /// Moves the clock on by one frame of `realSeconds` (negative counts as 0, longer than
    /// `maxFrameSeconds` as that). A load frame has no elapsed time at all, so timers read
    /// their full value in it, and starts the fixed steps and the scaled time's fraction
    /// afresh.
    void advance(double realSeconds, bool loadFrame);
    /// Moves only the real clock on by `realSeconds` (limited as in `advance`): a suspended
    /// frame has no scaled time, and owes no fixed steps.
    void advanceSuspended(double realSeconds);

private:
    /// The real frame time counted, in ticks, with its fraction carried to the next frame.
    Ticks takeReal(double realSeconds);

    double realCarry_ = 0.0;
    double scaledCarry_ = 0.0;
};

}  // namespace eng

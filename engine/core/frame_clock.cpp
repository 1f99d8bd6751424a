#include "engine/core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

void FrameClock::advance(double realSeconds, bool loadFrame) {
    if (loadFrame) {
        unscaledDelta = 0;
        delta = 0;
        // A scene starts its fixed steps and scaled time afresh, so it plays the same
        // whatever ran before it (a replay of a level starts from its load).
        fixedOwed = 0;
        scaledCarry_ = 0.0;
        return;
    }
    unscaledDelta = takeReal(realSeconds);
    scaledCarry_ += static_cast<double>(unscaledDelta) * timeScale;
    delta = static_cast<Ticks>(std::floor(scaledCarry_ + 1e-3));
    scaledCarry_ -= static_cast<double>(delta);
    time += delta;
    unscaledTime += unscaledDelta;
}

void FrameClock::advanceSuspended(double realSeconds) {
    unscaledDelta = takeReal(realSeconds);
    delta = 0;
    unscaledTime += unscaledDelta;
}

Ticks FrameClock::takeReal(double realSeconds) {
    double real = std::max(0.0, realSeconds);
    if (maxFrameSeconds > 0.0) real = std::min(real, maxFrameSeconds);
    // The small bias keeps floating-point error (0.02 s as 19999.99999... ticks) from
    // losing a tick to rounding down.
    realCarry_ += real * static_cast<double>(kTicksPerSecond);
    const auto ticks = static_cast<Ticks>(std::floor(realCarry_ + 1e-3));
    realCarry_ -= static_cast<double>(ticks);
    return ticks;
}

}  // namespace eng

/*
 * Gives game code the current engine's clock, converting integer ticks to float seconds, and turns
 * a sequence's wait into the tick at which it ends. Nothing is stored here; each call needs a
 * current Engine.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

#include <cmath>

namespace eng {

// At a million ticks per second, 0.02 becomes 20,000 and 0.0166667 becomes 16,667.
Ticks secondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond)); }

// Inside fixed steps the time that passes per call is the fixed step, not the frame's.
float Time::deltaTime() {
    const Engine& e = Engine::current();
    return static_cast<float>(ticksToSeconds(e.inFixedStep() ? Engine::kFixedStep : e.deltaTicks()));
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(ticksToSeconds(Engine::current().unscaledDeltaTicks()));
}
float Time::time() { return static_cast<float>(ticksToSeconds(Engine::current().timeTicks())); }
float Time::unscaledTime() {
    return static_cast<float>(ticksToSeconds(Engine::current().unscaledTimeTicks()));
}
Ticks Time::timeTicks() { return Engine::current().timeTicks(); }
Ticks Time::unscaledTimeTicks() { return Engine::current().unscaledTimeTicks(); }
std::int64_t Time::frameCount() { return Engine::current().frameCount(); }
float Time::timeScale() { return Engine::current().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
int Time::targetFrameRate() { return Engine::current().targetFrameRate(); }
void Time::setTargetFrameRate(int fps) { Engine::current().setTargetFrameRate(fps); }
float Time::fixedDeltaTime() { return static_cast<float>(ticksToSeconds(Engine::kFixedStep)); }

void recordWait(WaitState& state, const Wait& wait) {
    Engine& e = Engine::current();
    state.kind = wait.kind;
    // The scheduler compares this with its frame count to keep the sequence from resuming in the
    // same frame.
    state.suspendedFrame = e.frameCount();
    const Ticks base = wait.kind == Wait::Kind::Realtime ? e.unscaledTimeTicks() : e.timeTicks();
    // A scaled wait of 0.5 begun at tick 2,000,000 ends at 2,500,000. Negative waits count as
    // zero.
    state.untilTick = base + secondsToTicks(wait.seconds < 0 ? 0.0 : wait.seconds);
}

}  // namespace eng

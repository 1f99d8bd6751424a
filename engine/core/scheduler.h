#pragma once
// The engine's scheduler: timed sequences and deferred calls, each owned by a component, and
// the sweep that frees finished coroutine frames. Work stops for good when its owner's object
// is deactivated or destroyed; disabling the component alone does not stop it. Internal to
// the engine: components reach it through `Component::startSequence` and `invoke`.

#include "engine/core/frame_clock.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Takes `sequence` for `owner` and runs its body at once up to its first wait. Refused
    /// (logged, the coroutine freed, 0 returned) when the owner is not active in hierarchy.
    SequenceId start(Component& owner, Sequence sequence);
    void stop(const Component& owner, SequenceId id);
    void stopAllOf(const Component& owner);
    /// Sequences not yet stopped.
    size_t runningCount() const;

    /// Calls `fn` once the scaled clock reaches `due`, unless `owner`'s object is
    /// deactivated or destroyed first. Ignored when it is already.
    void invoke(Component& owner, std::function<void()> fn, Ticks due);
    /// Calls `fn` once the scaled clock reaches `due`, whatever happens to any component.
    void invokeUnowned(std::function<void()> fn, Ticks due);

    /// Phase 6: the deferred calls whose time has come. A call made during this phase waits
    /// for the next frame's, so a zero delay cannot loop within one frame.
    void runDeferred(Ticks now);
    /// Phase 7: the sequences whose wait has ended, then the sweep.
    void runSequences(const FrameClock& clock);
    /// Phase 7 of a suspended frame: only the sequences whose real-time wait has ended,
    /// then the sweep.
    void runRealtimeSequences(const FrameClock& clock);

    /// Stops the work of owners that are gone or no longer active in hierarchy.
    void stopOrphaned();
    /// Stops the work of a component that has just been destroyed.
    void ownerDestroyed(const Component& owner);
    /// Frees the coroutine frames of stopped sequences, except one whose step is running
    /// (a sequence that deactivated its own owner is freed after it suspends or returns).
    void sweep();
    /// Stops and frees every sequence and drops every deferred call (shutdown).
    void clear();

private:
    struct SequenceEntry;
    struct Deferred;

    void resume(SequenceEntry& entry);
    /// Resumes the sequences whose wait has ended (with `realtimeOnly`, of those waiting in
    /// real time only), then sweeps.
    void resumeDue(const FrameClock& clock, bool realtimeOnly);

    std::vector<std::shared_ptr<SequenceEntry>> sequences_;
    std::vector<std::shared_ptr<Deferred>> deferred_;
    SequenceId nextSequenceId_ = 1;
    bool inDeferredPhase_ = false;
};

}  // namespace eng

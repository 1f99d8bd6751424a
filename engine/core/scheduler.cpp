/*
 * Runs coroutines and delayed callbacks on behalf of components. Each piece of work is a shared
 * entry in one of two lists; stopping it only sets a flag, and the entry leaves its list later, in
 * sweep or at the end of runDeferred. Both passes walk a snapshot, because the code they call may
 * add work or stop it. An owner that is gone or inactive ends its work the next time a pass
 * reaches it.
 */
#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace eng {

struct Scheduler::SequenceEntry {
    SequenceId id = 0;
    Sequence::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // identity only, never dereferenced
    std::string ownerName;
    bool stopped = false;
    // Set while the coroutine is on the stack, when its frame must not be destroyed.
    bool running = false;
};

struct Scheduler::Deferred {
    // Tells a call that never had an owner from one whose owner is gone; the reference is null in
    // both cases.
    bool owned = false;
    Ref<Component> owner;
    std::function<void()> fn;
    Ticks due = 0;
    bool madeInPhase = false;
    bool finished = false;
};

namespace {

bool ownerLive(const Ref<Component>& owner) {
    const Component* c = owner.get();
    return c && c->gameObject().activeInHierarchy();
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { clear(); }

// --- sequences -----------------------------------------------------------------------------

SequenceId Scheduler::start(Component& owner, Sequence sequence) {
    // From here this function owns the coroutine frame and must either destroy it or store it in
    // an entry.
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        log("Sequence of {} couldn't be started because its object is inactive", owner.describe());
        h.destroy();
        return 0;
    }
    auto e = std::make_shared<SequenceEntry>();
    e->id = nextSequenceId_++;
    e->handle = h;
    e->owner = &owner;
    e->ownerKey = &owner;
    e->ownerName = owner.describe();
    // Listed before the first step, so a stop made by the body itself finds the entry.
    sequences_.push_back(e);
    resume(*e);
    // The id is returned even if the body already ran to its end in that first step.
    return e->id;
}

void Scheduler::resume(SequenceEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    // Not done means the body is suspended at another wait, already recorded in its promise.
    if (!e.handle.done()) return;
    // The promise caught whatever the body threw; it is rethrown inside guarded so that it is
    // reported under the owner's name.
    if (auto err = e.handle.promise().error) {
        // Name the owner as it is now (it may have moved); a destroyed one by its old name.
        const Component* owner = e.owner.get();
        guarded("sequence of " + (owner ? owner->describe() : e.ownerName),
                [&] { std::rethrow_exception(err); });
    }
    e.stopped = true;
}

// Needs both the id and the owner that started it to match. The frame itself is freed by a later
// sweep.
void Scheduler::stop(const Component& owner, SequenceId id) {
    for (auto& e : sequences_)
        if (e->id == id && e->ownerKey == &owner) e->stopped = true;
}

void Scheduler::stopAllOf(const Component& owner) {
    for (auto& e : sequences_)
        if (e->ownerKey == &owner) e->stopped = true;
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](auto& e) { return !e->stopped; }));
}

void Scheduler::runSequences(const FrameClock& clock) { resumeDue(clock, false); }

void Scheduler::runRealtimeSequences(const FrameClock& clock) { resumeDue(clock, true); }

void Scheduler::resumeDue(const FrameClock& clock, bool realtimeOnly) {
    // Sequences started by a resumed body join the live list, not this copy, and the shared
    // pointers keep entries valid throughout.
    const auto snapshot = sequences_;
    for (auto& e : snapshot) {
        if (e->stopped || e->running) continue;
        if (!ownerLive(e->owner)) {
            e->stopped = true;
            continue;
        }
        const WaitState& w = e->handle.promise().wait;
        // A sequence never resumes in the frame it suspended in: a zero wait recorded in frame 10
        // ends in frame 11 at the earliest.
        if (clock.frameCount <= w.suspendedFrame) continue;
        if (realtimeOnly && w.kind != Wait::Kind::Realtime) continue;
        // Stays true for NextFrame, which has no tick to reach.
        bool ready = true;
        if (w.kind == Wait::Kind::Scaled) ready = clock.time >= w.untilTick;
        if (w.kind == Wait::Kind::Realtime) ready = clock.unscaledTime >= w.untilTick;
        if (ready) resume(*e);
    }
    sweep();
}

void Scheduler::sweep() {
    // A stopped coroutine's frame is freed only when it is not on the stack.
    std::vector<std::shared_ptr<SequenceEntry>> dead;
    std::erase_if(sequences_, [&](auto& e) {
        if (!e->stopped || e->running) return false;
        dead.push_back(e);
        return true;
    });
    // Destroying a frame runs the destructors of its locals, which may call back into the
    // scheduler, so it waits until the list is consistent again.
    for (auto& e : dead) e->handle.destroy();
}

// --- deferred calls ------------------------------------------------------------------------

void Scheduler::invoke(Component& owner, std::function<void()> fn, Ticks due) {
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) return;
    auto d = std::make_shared<Deferred>();
    d->owned = true;
    d->owner = &owner;
    d->fn = std::move(fn);
    d->due = due;
    d->madeInPhase = inDeferredPhase_;
    deferred_.push_back(std::move(d));
}

void Scheduler::invokeUnowned(std::function<void()> fn, Ticks due) {
    auto d = std::make_shared<Deferred>();
    d->fn = std::move(fn);
    d->due = due;
    d->madeInPhase = inDeferredPhase_;
    deferred_.push_back(std::move(d));
}

void Scheduler::runDeferred(Ticks now) {
    inDeferredPhase_ = true;
    const auto snapshot = deferred_;
    for (auto& d : snapshot) {
        // Calls made during this phase are held back here; the flag is cleared at the end of the
        // pass, so the next one may run them.
        if (d->finished || d->madeInPhase) continue;
        if (d->owned && !ownerLive(d->owner)) {
            d->finished = true;
            continue;
        }
        // A call due at 1,500,000 stays queued when now is 1,480,000 and runs in the first pass at
        // or past its due tick.
        if (d->due > now) continue;
        // Marked before the call, so a pass started from inside it would not run it twice.
        d->finished = true;
        if (d->owned)
            guarded("deferred call of " + d->owner->describe(), d->fn);
        else
            guarded("deferred call", d->fn);
    }
    inDeferredPhase_ = false;
    std::erase_if(deferred_, [](auto& d) { return d->finished; });
    for (auto& d : deferred_) d->madeInPhase = false;
}

// --- ownership -----------------------------------------------------------------------------

void Scheduler::stopOrphaned() {
    // Only flags the work; the coroutine frames are freed by the next sweep.
    for (auto& e : sequences_)
        if (!ownerLive(e->owner)) e->stopped = true;
    for (auto& d : deferred_)
        if (d->owned && !ownerLive(d->owner)) d->finished = true;
}

void Scheduler::ownerDestroyed(const Component& owner) {
    stopAllOf(owner);
    // Sequences are matched by address, but deferred calls by a reference that now reads as null,
    // so the owner must already count as destroyed here.
    for (auto& d : deferred_)
        if (d->owned && !d->owner) d->finished = true;
}

void Scheduler::clear() {
    // The sweep frees only stopped entries, so all are marked first.
    for (auto& e : sequences_) e->stopped = true;
    sweep();
    deferred_.clear();
}

}  // namespace eng

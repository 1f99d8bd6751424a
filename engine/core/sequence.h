#pragma once
// Timed sequences: C++20 coroutines that perform steps separated by waits on the engine
// clock. A sequence belongs to the component that started it and stops for good when that
// component's object is deactivated or destroyed (disabling the component alone does not
// stop it).
//
//   Sequence LevelFlow::pauseRoutine() {
//       body->setKinematic(true);
//       co_await waitSeconds(0);     // next frame
//       pausePanel->setActive(true);
//   }
//   ... startSequence(pauseRoutine());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

/// What a sequence waits for before its next step.
struct Wait {
    enum class Kind { Scaled, Realtime, NextFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
};

/// Waits `seconds` of scaled time (follows timeScale; 0 resumes next frame).
inline Wait waitSeconds(double seconds) { return {Wait::Kind::Scaled, seconds}; }
/// Waits `seconds` of unscaled (real frame) time.
inline Wait waitRealtime(double seconds) { return {Wait::Kind::Realtime, seconds}; }
/// Resumes in the next frame's sequence phase.
inline Wait nextFrame() { return {Wait::Kind::NextFrame, 0.0}; }

/// The state a suspended sequence waits on, filled in when it suspends.
struct WaitState {
    Wait::Kind kind = Wait::Kind::NextFrame;
    std::int64_t untilTick = 0;  ///< scaled or unscaled clock tick, by kind
    std::int64_t suspendedFrame = 0;
};

/// Records the wait in the engine's terms at the moment of suspension.
void recordWait(WaitState& state, const Wait& wait);

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { recordWait(promise.wait, wait); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait w) { return Awaiter{*this, w}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a started sequence, for stopping it early.
using SequenceId = std::uint64_t;

}  // namespace eng

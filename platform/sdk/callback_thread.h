#pragma once
// The notification thread of a simulated SDK. Real SDKs call back on threads of their own;
// this one does too, but every notification it produces goes into the engine's main-thread
// queue (`Engine::postToMainThread`), which the engine drains once a frame before Update.
// So handlers run where the rest of the game runs, and no handler needs a lock.
//
// Notifications are scheduled on the engine's unscaled clock (a network's latency is real
// time, not game time) and handed over in the order they fall due, ties in the order they
// were scheduled. `deliverDue` waits until its thread has posted the whole batch, so a
// notification always reaches the game in the frame it falls due, whatever the thread
// scheduler does: runs stay deterministic.

#include "engine/core/time.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

class CallbackThread {
public:
    /// Hands one notification to the main thread's queue; called on the SDK's thread.
    using Post = std::function<void(std::function<void()>)>;

    explicit CallbackThread(Post post);
    /// Stops the thread; notifications not yet due are dropped.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Main thread: delivers `notification` once the unscaled clock reaches `dueTick`.
    void schedule(eng::Ticks dueTick, std::function<void()> notification);
    /// Main thread: passes every notification due at `nowTick` to the SDK's thread and
    /// returns once it has posted all of them.
    void deliverDue(eng::Ticks nowTick);
    /// Notifications scheduled and not yet handed over.
    size_t pending() const { return scheduled_.size(); }
    /// Drops every scheduled notification.
    void clear() { scheduled_.clear(); }

private:
    struct Scheduled {
        eng::Ticks due;
        std::uint64_t order;
        std::function<void()> notification;
    };

    void run();

    Post post_;
    // Main-thread side.
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextOrder_ = 0;
    // Shared with the SDK's thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>> batch_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sdk

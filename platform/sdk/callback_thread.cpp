/*
 * Passes due notifications from the main thread to a worker thread, which posts them while the
 * main thread waits. scheduled_ belongs to the main thread and has no lock. batch_ and stop_ are
 * shared under mutex_, with wake_ signalling work and done_ an emptied batch.
 */
#include "platform/sdk/callback_thread.h"

#include <algorithm>
#include <utility>

namespace sdk {

// thread_ is declared last, so the members run() uses exist before it starts.
CallbackThread::CallbackThread(Post post) : post_(std::move(post)), thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::schedule(eng::Ticks dueTick, std::function<void()> notification) {
    scheduled_.push_back({dueTick, nextOrder_++, std::move(notification)});
}

void CallbackThread::deliverDue(eng::Ticks nowTick) {
    std::vector<Scheduled> due;
    auto notDue = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                        [nowTick](const Scheduled& s) { return s.due > nowTick; });
    std::move(notDue, scheduled_.end(), std::back_inserter(due));
    scheduled_.erase(notDue, scheduled_.end());
    if (due.empty()) return;
    // At tick 50, dues of 60, 40, 40 and 30 give 30, then both 40s by order; 60 stays scheduled.
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    std::unique_lock lock(mutex_);
    for (auto& s : due) batch_.push_back(std::move(s.notification));
    wake_.notify_one();
    done_.wait(lock, [this] { return batch_.empty(); });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !batch_.empty(); });
        if (stop_) return;
        for (auto& notification : batch_) post_(std::move(notification));
        // Cleared after the last post, since deliverDue takes an empty batch to mean that
        // everything was posted.
        batch_.clear();
        done_.notify_all();
    }
}

}  // namespace sdk

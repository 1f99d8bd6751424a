/*
 * Records analytics events and user properties behind one mutex-guarded state, and reports a
 * simulated dependency check on the main thread. A record passes through `recordLocked`, which
 * holds, writes or drops it according to the collection switch; what is written reaches the store
 * through `writeLocked`. Functions ending in `Locked` expect the caller to hold the mutex already.
 * The dependency check takes another route: an engine system schedules its completion and delivers
 * it at the start of a frame.
 */
#include "platform/analytics/analytics_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/sdk/callback_thread.h"

#include <mutex>
#include <vector>

namespace AnalyticsSdk {

namespace {

/// How long the simulated dependency check takes, in real seconds.
constexpr double kDependencyCheckSeconds = 0.1;

enum class Collection { Undecided, On, Off };

struct Record {
    bool isEvent = true;
    std::string name, parameter, value;
};

struct State {
    std::mutex mutex;
    std::unique_ptr<AnalyticsStore> store;
    Collection collection = Collection::Undecided;
    std::vector<Record> held;
    int dependencyStatus = kDependenciesAvailable;
};

State& state() {
    static State s;
    return s;
}

// Made on demand, so recording also works before `useStore` is called or after it was given null.
AnalyticsStore& storeLocked(State& s) {
    if (!s.store) s.store = AnalyticsStore::openInMemory();
    return *s.store;
}

// Storage errors end here as a log line, so one failing record neither throws into game code nor
// keeps the remaining held ones from being written.
void writeLocked(State& s, const Record& r) {
    try {
        if (r.isEvent)
            storeLocked(s).addEvent(r.name, r.parameter, r.value);
        else
            storeLocked(s).setUserProperty(r.name, r.value);
    } catch (const std::exception& e) {
        eng::log("Analytics: could not store {} '{}': {}", r.isEvent ? "event" : "user property", r.name,
                 e.what());
    }
}

void recordLocked(State& s, Record r) {
    switch (s.collection) {
        case Collection::Undecided: s.held.push_back(std::move(r)); break;
        case Collection::On: writeLocked(s, r); break;
        case Collection::Off: break;
    }
}

/// The SDK's notification thread for one engine, drained at the start of each frame.
class AnalyticsCallbacks final : public eng::EngineSystem {
public:
    explicit AnalyticsCallbacks(eng::Engine& engine)
        : engine_(engine),
          thread_([&engine](std::function<void()> fn) { engine.postToMainThread(std::move(fn)); }) {}
    static AnalyticsCallbacks& of(eng::Engine& engine) {
        if (auto* existing = engine.system<AnalyticsCallbacks>()) return *existing;
        auto made = std::make_shared<AnalyticsCallbacks>(engine);
        // Taken before the move below, which leaves `made` empty.
        AnalyticsCallbacks& ref = *made;
        engine.addSystem(std::move(made));
        return ref;
    }
    void schedule(double seconds, std::function<void()> fn) {
        thread_.schedule(engine_.unscaledTimeTicks() + eng::secondsToTicks(seconds), std::move(fn));
    }
    void beginFrame() override { thread_.deliverDue(engine_.unscaledTimeTicks()); }

private:
    eng::Engine& engine_;
    sdk::CallbackThread thread_;
};

}  // namespace

void useStore(std::unique_ptr<AnalyticsStore> store) {
    if (store && !store->message().empty()) eng::log("Analytics: {}", store->message());
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
}

// The mutex is not recursive, so `fn` must not call functions such as `logEvent` that lock it
// again.
void withStore(const std::function<void(AnalyticsStore&)>& fn) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    fn(storeLocked(s));
}

void checkAndFixDependencies(std::function<void(int status)> onComplete) {
    int status = 0;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // Copied now and captured by value: a check already scheduled keeps this status even if
        // `setDependencyStatus` runs before it completes.
        status = s.dependencyStatus;
    }
    AnalyticsCallbacks::of(eng::Engine::current())
        .schedule(kDependencyCheckSeconds, [onComplete = std::move(onComplete), status] {
            if (onComplete) onComplete(status);
        });
}

void setDependencyStatus(int status) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.dependencyStatus = status;
}

void setAnalyticsCollectionEnabled(bool enabled) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.collection = enabled ? Collection::On : Collection::Off;
    // Held records are written in arrival order and ahead of newer ones, because the lock is kept
    // throughout. Switching off discards them instead, so switching on later finds nothing to
    // replay.
    if (enabled)
        for (const Record& r : s.held) writeLocked(s, r);
    s.held.clear();
}

bool analyticsCollectionEnabled() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.collection == Collection::On;
}

void setUserProperty(const std::string& name, const std::string& value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    recordLocked(s, {false, name, "", value});
}

void logEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    // Logged whatever the collection state, even for an event that is then dropped.
    eng::log("Analytics: {} {}={}", name, parameterName, parameterValue);
    State& s = state();
    std::lock_guard lock(s.mutex);
    recordLocked(s, {true, name, parameterName, parameterValue});
}

size_t heldRecords() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.held.size();
}

void resetForTests() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.store.reset();
    s.collection = Collection::Undecided;
    s.held.clear();
    s.dependencyStatus = kDependenciesAvailable;
}

}  // namespace AnalyticsSdk

// The engine as a whole: the one current engine, its systems, posted notifications and
// shutdown. The frame itself is in engine_step.cpp, the object lifecycle in lifecycle.cpp.

#include "engine/core/engine.h"

#include "engine/core/application.h"
#include "engine/core/guarded.h"
#include "engine/core/scheduler.h"

namespace eng {

namespace {
// Holds the current engine and the entry points that pass work to its parts. Constructing an
// engine makes it current, replacing an earlier one; sequences and deferred calls go to the
// scheduler, and posted functions wait in a locked queue until a frame drains it.
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineDef def)
    : def_(std::move(def)), active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()),
      scheduler_(std::make_unique<Scheduler>()) {
    persistent_->name = "DontDestroyOnLoad";
    if (!def_.applicationId.empty()) Application::setIdentifier(def_.applicationId);
    g_current = this;
}

Engine::~Engine() {
    // Runs while this engine is still registered, so teardown callbacks can reach it through
    // current().
    shutdown();
    // A newer engine may have taken over; its registration must survive this destructor.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw EngineError("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

bool Engine::guarded(const std::string& where, const std::function<void()>& fn) {
    return eng::guarded(where, fn);
}

void Engine::shutdown() {
    teardownScene(*active_);
    teardownScene(*persistent_);
    // Cleared after both teardowns, so work scheduled from OnDisable or OnDestroy is dropped too.
    scheduler_->clear();
    freeDestroyed();
    oldScenes_.clear();
}

// --- sequences and deferred calls ----------------------------------------------------------

SequenceId Engine::startSequence(Component& owner, Sequence sequence) {
    return scheduler_->start(owner, std::move(sequence));
}

void Engine::stopSequence(Component& owner, SequenceId id) { scheduler_->stop(owner, id); }

void Engine::stopSequencesOf(const Component& owner) { scheduler_->stopAllOf(owner); }

void Engine::invoke(Component& owner, std::function<void()> fn, double delaySeconds) {
    // Negative delays count as zero. The due time is on the scaled clock: 2 seconds requested at
    // time 5 falls due at 7, and suspended frames bring it no closer.
    scheduler_->invoke(owner, std::move(fn), clock_.time + secondsToTicks(std::max(0.0, delaySeconds)));
}

size_t Engine::runningSequenceCount() const { return scheduler_->runningCount(); }

}  // namespace eng

// One frame of the engine, in the order every component relies on.

#include "engine/core/engine.h"

#include "engine/core/guarded.h"
#include "engine/core/scheduler.h"
#include "engine/core/tree_walk.h"

#include <algorithm>

namespace eng {

void Engine::step(double realSeconds) {
    ++clock_.frameCount;
    sampleInput();  // 0 keys held and pressed, pointer
    suspended_ = anySystemSuspends();
    if (suspended_)
        stepSuspended(realSeconds);
    else
        stepRunning(realSeconds);
}

void Engine::stepRunning(double realSeconds) {
    const bool loadFrame = loadPendingScene();       // 1 a requested scene load
    clock_.advance(realSeconds, loadFrame);          //   (a load frame has no elapsed time)
    runStarts();                                     // 2 Start of whatever has not started
    runFixedSteps();                                 // 3 fixed steps with their contacts
    runPosted();                                     // 4 notifications from other threads
    runPhase(&Component::Update, "Update");          // 5
    scheduler_->runDeferred(clock_.time);            // 6 deferred calls now due
    scheduler_->runSequences(clock_);                // 7 sequences whose wait has ended
    runPhase(&Component::LateUpdate, "LateUpdate");  // 8
    freeDestroyed();                                 //   end-of-frame frees
    renderSystems();                                 // 9 windowed only
}

// Only what runs in real time: the game itself stands still and goes on where it was.
void Engine::stepSuspended(double realSeconds) {
    clock_.advanceSuspended(realSeconds);      //   real time only; game time stands still
    runPosted();                               // 4 notifications from other threads
    scheduler_->runRealtimeSequences(clock_);  // 7 sequences whose real-time wait has ended
    freeDestroyed();                           //   end-of-frame frees
    renderSystems();                           // 9 windowed only
}

bool Engine::anySystemSuspends() const {
    return std::ranges::any_of(systems_, [](const auto& s) { return s->suspendsGame(); });
}

void Engine::sampleInput() {
    for (auto& s : systems_) eng::guarded("input", [&] { s->beginFrame(); });
}

bool Engine::loadPendingScene() { return pendingLoad_ && performLoadPending(); }

void Engine::runPhase(void (Component::*callback)(), const char* name) {
    const std::vector<Component*> snapshot = orderedComponents();
    for (Component* c : snapshot) {
        if (c->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(*c, name, callback);
    }
}

void Engine::runFixedSteps() {
    clock_.fixedOwed += clock_.delta;
    inFixedStep_ = true;
    while (clock_.fixedOwed >= kFixedStep) {
        clock_.fixedOwed -= kFixedStep;
        runPhase(&Component::FixedUpdate, "FixedUpdate");
        for (auto& s : systems_) eng::guarded("physics", [&] { s->fixedStep(ticksToSeconds(kFixedStep)); });
    }
    inFixedStep_ = false;
}

void Engine::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) eng::guarded("main-thread notification", fn);
}

void Engine::renderSystems() {
    for (auto& s : systems_) eng::guarded("render", [&] { s->render(); });
}

// Every live component in execution order, then scene order; rebuilt only after the
// hierarchy or a component list changed.
const std::vector<Component*>& Engine::orderedComponents() {
    if (orderDirty_) {
        ordered_.clear();
        for (Scene* scene : {active_.get(), persistent_.get()})
            for (auto& root : scene->roots)
                if (!root->isDestroyed())
                    detail::walkTree(*root, [&](GameObject& o) {
                        for (auto& c : o.components_)
                            if (!c->isDestroyed()) ordered_.push_back(c.get());
                    });
        std::stable_sort(ordered_.begin(), ordered_.end(), [](Component* a, Component* b) {
            return a->executionOrder() < b->executionOrder();
        });
        orderDirty_ = false;
    }
    return ordered_;
}

}  // namespace eng

#include "engine/core/engine.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Engine* g_current = nullptr;

/// Pre-order walk of a subtree, skipping destroyed objects.
template <typename Fn>
void walk(GameObject& root, Fn&& fn) {
    fn(root);
    for (GameObject* c : root.children()) walk(*c, fn);
}

}  // namespace

struct Engine::SequenceEntry {
    SequenceId id = 0;
    Sequence::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // identity only, never dereferenced
    std::string ownerName;
    bool stopped = false;
    bool running = false;
};

struct Engine::Deferred {
    bool owned = false;
    Ref<Component> owner;
    std::function<void()> fn;
    Ticks due = 0;
    bool madeInPhase = false;
    bool finished = false;
};

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    persistent_->name = "DontDestroyOnLoad";
    g_current = this;
}

Engine::~Engine() {
    shutdown();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw EngineError("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// --- frame ------------------------------------------------------------------------------

void Engine::step(double realSeconds) {
    ++frameCount_;
    for (auto& s : systems_) guarded("input", [&] { s->beginFrame(); });

    bool loadFrame = false;
    if (pendingLoad_) loadFrame = performLoadPending();

    if (loadFrame) {
        // The load frame has no elapsed time, so timers read their full value in it.
        unscaledDelta_ = 0;
        delta_ = 0;
    } else {
        double real = std::max(0.0, realSeconds);
        if (maxFrameSeconds_ > 0.0) real = std::min(real, maxFrameSeconds_);
        realCarry_ += real * static_cast<double>(kTicksPerSecond);
        unscaledDelta_ = static_cast<Ticks>(std::floor(realCarry_ + 1e-3));
        realCarry_ -= static_cast<double>(unscaledDelta_);
        scaledCarry_ += static_cast<double>(unscaledDelta_) * timeScale_;
        delta_ = static_cast<Ticks>(std::floor(scaledCarry_ + 1e-3));
        scaledCarry_ -= static_cast<double>(delta_);
    }
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;

    runStarts();
    runFixedSteps();
    runPosted();
    runPhase(&Component::Update, "Update");
    runDeferred();
    runSequences();
    runPhase(&Component::LateUpdate, "LateUpdate");
    freeDestroyed();
    for (auto& s : systems_) guarded("render", [&] { s->render(); });
}

void Engine::call(Component& c, const char* what, void (Component::*callback)()) {
    try {
        (c.*callback)();
    } catch (const std::exception& e) {
        log("Error in {}.{} on {}: {}", c.typeName(), what, c.owner_ ? c.owner_->path() : "<detached>", e.what());
    } catch (...) {
        log("Error in {}.{} on {}: unknown error", c.typeName(), what, c.owner_ ? c.owner_->path() : "<detached>");
    }
}

bool Engine::guarded(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log("Error in {}: {}", where, e.what());
    } catch (...) {
        log("Error in {}: unknown error", where);
    }
    return false;
}

const std::vector<Component*>& Engine::orderedComponents() {
    if (orderDirty_) {
        ordered_.clear();
        for (Scene* scene : {active_.get(), persistent_.get()})
            for (auto& root : scene->roots)
                if (!root->isDestroyed())
                    walk(*root, [&](GameObject& o) {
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

void Engine::runStarts() {
    const std::vector<Component*> snapshot = orderedComponents();
    for (Component* c : snapshot) {
        if (c->isDestroyed() || !c->awoken_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;  // a Start that fails still counts as started
        call(*c, "Start", &Component::Start);
    }
}

void Engine::runPhase(void (Component::*callback)(), const char* name) {
    const std::vector<Component*> snapshot = orderedComponents();
    for (Component* c : snapshot) {
        if (c->isDestroyed() || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(*c, name, callback);
    }
}

void Engine::runFixedSteps() {
    fixedOwed_ += delta_;
    inFixedStep_ = true;
    while (fixedOwed_ >= kFixedStep) {
        fixedOwed_ -= kFixedStep;
        runPhase(&Component::FixedUpdate, "FixedUpdate");
        for (auto& s : systems_) guarded("physics", [&] { s->fixedStep(ticksToSeconds(kFixedStep)); });
    }
    inFixedStep_ = false;
}

void Engine::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) guarded("main-thread notification", fn);
}

// --- deferred calls ------------------------------------------------------------------------

void Engine::invoke(Component& owner, std::function<void()> fn, double delaySeconds) {
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) return;
    auto d = std::make_shared<Deferred>();
    d->owned = true;
    d->owner = &owner;
    d->fn = std::move(fn);
    d->due = time_ + secondsToTicks(std::max(0.0, delaySeconds));
    d->madeInPhase = inDeferredPhase_;
    deferred_.push_back(std::move(d));
}

void Engine::runDeferred() {
    inDeferredPhase_ = true;
    const auto snapshot = deferred_;
    for (auto& d : snapshot) {
        if (d->finished || d->madeInPhase) continue;
        if (d->owned) {
            Component* owner = d->owner.get();
            if (!owner || !owner->gameObject().activeInHierarchy()) {
                d->finished = true;
                continue;
            }
        }
        if (d->due > time_) continue;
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

// --- sequences -----------------------------------------------------------------------------

SequenceId Engine::startSequence(Component& owner, Sequence sequence) {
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
    sequences_.push_back(e);
    resumeSequence(*e);
    return e->id;
}

void Engine::resumeSequence(SequenceEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        if (auto err = e.handle.promise().error) {
            // Name the owner as it is now (it may have moved); a destroyed one by its old name.
            const Component* owner = e.owner.get();
            const std::string who = owner ? owner->describe() : e.ownerName;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                log("Error in sequence of {}: {}", who, ex.what());
            } catch (...) {
                log("Error in sequence of {}: unknown error", who);
            }
        }
        e.stopped = true;
    }
}

void Engine::stopSequence(Component& owner, SequenceId id) {
    for (auto& e : sequences_)
        if (e->id == id && e->ownerKey == &owner) e->stopped = true;
}

void Engine::stopSequencesOf(const Component& owner) {
    for (auto& e : sequences_)
        if (e->ownerKey == &owner) e->stopped = true;
}

size_t Engine::runningSequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](auto& e) { return !e->stopped; }));
}

void Engine::stopOrphanedWork() {
    for (auto& e : sequences_) {
        Component* owner = e->owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) e->stopped = true;
    }
    for (auto& d : deferred_) {
        if (!d->owned) continue;
        Component* owner = d->owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) d->finished = true;
    }
}

void Engine::runSequences() {
    const auto snapshot = sequences_;
    for (auto& e : snapshot) {
        if (e->stopped || e->running) continue;
        Component* owner = e->owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e->stopped = true;
            continue;
        }
        const WaitState& w = e->handle.promise().wait;
        if (frameCount_ <= w.suspendedFrame) continue;
        bool ready = true;
        if (w.kind == Wait::Kind::Scaled) ready = time_ >= w.untilTick;
        if (w.kind == Wait::Kind::Realtime) ready = unscaledTime_ >= w.untilTick;
        if (ready) resumeSequence(*e);
    }
    sweepSequences();
}

void Engine::sweepSequences() {
    // A stopped coroutine's frame is freed only when it is not on the stack.
    std::vector<std::shared_ptr<SequenceEntry>> dead;
    std::erase_if(sequences_, [&](auto& e) {
        if (!e->stopped || e->running) return false;
        dead.push_back(e);
        return true;
    });
    for (auto& e : dead) e->handle.destroy();
}

// --- activation ----------------------------------------------------------------------------

void Engine::objectActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    orderDirty_ = true;
    const bool now = object.activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    std::vector<GameObject*> changed;
    if (now) {
        collectActiveRoots(object, changed);
        wakeObjects(changed);
    } else {
        // Everything below that was active is now inactive with it.
        const bool self = object.activeSelf_;
        object.activeSelf_ = true;
        collectActiveRoots(object, changed);
        object.activeSelf_ = self;
        sleepObjects(changed);
    }
}

void Engine::wakeObjects(const std::vector<GameObject*>& objects) {
    std::vector<Component*> comps;
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            if (!c->isDestroyed()) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
    for (Component* c : comps) {
        if (c->isDestroyed() || !c->owner_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            call(*c, "Awake", &Component::Awake);
        }
        if (c->isDestroyed() || !c->enabled_ || c->live_ || !c->owner_->activeInHierarchy()) continue;
        c->live_ = true;
        call(*c, "OnEnable", &Component::OnEnable);
    }
}

void Engine::sleepObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        const auto comps = o->components_;
        for (auto& c : comps) {
            if (c->isDestroyed() || !c->live_) continue;
            c->live_ = false;
            call(*c, "OnDisable", &Component::OnDisable);
        }
    }
    stopOrphanedWork();
}

void Engine::componentAttached(GameObject& object, Component& component) {
    orderDirty_ = true;
    if (!object.activeInHierarchy()) return;
    component.awoken_ = true;
    call(component, "Awake", &Component::Awake);
    if (!component.isDestroyed() && component.enabled_ && !component.live_ && object.activeInHierarchy()) {
        component.live_ = true;
        call(component, "OnEnable", &Component::OnEnable);
    }
}

void Engine::componentEnabledChanged(Component& component, bool /*wasEnabled*/) {
    if (!component.awoken_ || component.isDestroyed() || !component.owner_->activeInHierarchy()) return;
    if (component.enabled_ && !component.live_) {
        component.live_ = true;
        call(component, "OnEnable", &Component::OnEnable);
    } else if (!component.enabled_ && component.live_) {
        component.live_ = false;
        call(component, "OnDisable", &Component::OnDisable);
    }
}

// --- objects -------------------------------------------------------------------------------

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(name);
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        obj->scene_ = active_.get();
        active_->roots.push_back(std::move(obj));
    }
    orderDirty_ = true;
    return ref;
}

void Engine::destroy(Object& target, double delaySeconds) {
    if (target.isDestroyed()) return;
    if (delaySeconds <= 0.0) {
        destroyNow(target);
        return;
    }
    auto d = std::make_shared<Deferred>();
    RefBase ref(&target);
    d->fn = [this, ref] {
        if (Object* o = ref.raw()) destroyNow(*o);
    };
    d->due = time_ + secondsToTicks(delaySeconds);
    d->madeInPhase = inDeferredPhase_;
    deferred_.push_back(std::move(d));
}

void Engine::destroyNow(Object& target) {
    if (target.isDestroyed()) return;
    if (auto* o = dynamic_cast<GameObject*>(&target))
        destroyObjectTree(*o);
    else if (auto* c = dynamic_cast<Component*>(&target))
        destroyComponentNow(*c);
    else
        target.destroyed_ = true;
}

void Engine::destroyObjectTree(GameObject& object) {
    if (object.isDestroyed()) return;
    std::vector<GameObject*> all;
    walk(object, [&](GameObject& o) { all.push_back(&o); });
    std::vector<Component*> comps;
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (!c->isDestroyed()) comps.push_back(c.get());
    // Everything is marked first, so references read null at once and a destroy issued
    // from the callbacks below finds nothing left to do.
    for (GameObject* o : all) o->destroyed_ = true;
    for (Component* c : comps) c->destroyed_ = true;
    for (Component* c : comps) {
        if (!c->live_) continue;
        c->live_ = false;
        call(*c, "OnDisable", &Component::OnDisable);
    }
    for (Component* c : comps)
        if (c->awoken_) call(*c, "OnDestroy", &Component::OnDestroy);
    stopOrphanedWork();
    needsFree_ = true;
    orderDirty_ = true;
}

void Engine::destroyComponentNow(Component& component) {
    if (component.isDestroyed()) return;
    component.destroyed_ = true;
    if (component.live_) {
        component.live_ = false;
        call(component, "OnDisable", &Component::OnDisable);
    }
    if (component.awoken_) call(component, "OnDestroy", &Component::OnDestroy);
    stopSequencesOf(component);
    for (auto& d : deferred_)
        if (d->owned && !d->owner) d->finished = true;
    needsFree_ = true;
    orderDirty_ = true;
}

void Engine::freeDestroyed() {
    sweepSequences();
    if (!needsFree_) return;
    needsFree_ = false;
    std::vector<std::shared_ptr<Object>> graveyard;
    std::function<void(std::vector<std::shared_ptr<GameObject>>&)> prune =
        [&](std::vector<std::shared_ptr<GameObject>>& list) {
            std::erase_if(list, [&](std::shared_ptr<GameObject>& o) {
                if (o->isDestroyed()) {
                    graveyard.push_back(o);
                    return true;
                }
                std::erase_if(o->components_, [&](std::shared_ptr<Component>& c) {
                    if (!c->isDestroyed()) return false;
                    graveyard.push_back(c);
                    return true;
                });
                prune(o->children_);
                return false;
            });
        };
    prune(active_->roots);
    prune(persistent_->roots);
    oldScenes_.clear();
    orderDirty_ = true;
    graveyard.clear();
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// --- look-ups --------------------------------------------------------------------------------

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& r : scene->roots)
            if (!r->isDestroyed()) out.push_back(r.get());
    return out;
}

GameObject* Engine::find(const std::string& pathOrName) const {
    if (pathOrName.find('/') != std::string::npos) {
        std::string p = pathOrName;
        if (!p.empty() && p.front() == '/') p.erase(0, 1);
        const auto slash = p.find('/');
        const std::string first = p.substr(0, slash);
        for (GameObject* r : roots())
            if (r->name() == first)
                if (GameObject* hit = slash == std::string::npos ? r : r->find(p.substr(slash + 1))) return hit;
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* r : roots()) {
        walk(*r, [&](GameObject& o) {
            if (!found && o.name() == pathOrName) found = &o;
        });
        if (found) break;
    }
    return found;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots())
        walk(*r, [&](GameObject& o) {
            if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
        });
    return out;
}

std::vector<Component*> Engine::allComponents(bool includeInactive) const {
    std::vector<Component*> out;
    for (GameObject* r : roots())
        walk(*r, [&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (auto& c : o.components_)
                if (!c->isDestroyed()) out.push_back(c.get());
        });
    return out;
}

void Engine::shutdown() {
    teardownScene(*active_);
    teardownScene(*persistent_);
    for (auto& e : sequences_) e->stopped = true;
    sweepSequences();
    deferred_.clear();
    freeDestroyed();
    oldScenes_.clear();
}

void Engine::addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

}  // namespace eng

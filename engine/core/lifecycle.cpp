// The object lifecycle: Awake and OnEnable when an object becomes active in hierarchy,
// Start before the first Update, OnDisable when it stops being active, OnDestroy and the
// end-of-frame free when it is destroyed. Every callback runs guarded: an error is logged
// and ends only that callback.

#include "engine/core/engine.h"

#include "engine/core/guarded.h"
#include "engine/core/scheduler.h"
#include "engine/core/tree_walk.h"

#include <algorithm>

namespace eng {

// Errors end here, so callers carry on with the next component and must set their state flags
// before calling.
void Engine::call(Component& c, const char* what, void (Component::*callback)()) {
    eng::guarded(c, what, [&] { (c.*callback)(); });
}

// --- wake and sleep ------------------------------------------------------------------------

void Engine::objectActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    orderDirty_ = true;
    const bool now = object.activeInHierarchy();
    // Switching a child under an inactive parent ends here: it was inactive before and still is,
    // so no callback runs.
    if (now == wasActiveInHierarchy) return;
    std::vector<GameObject*> changed;
    if (now) {
        collectActiveRoots(object, changed);
        wakeObjects(changed);
    } else {
        // Everything below that was active is now inactive with it.
        const bool self = object.activeSelf_;
        // After setActive(false) the object's own flag is already off, and the collector would
        // stop at once. Raising it for the walk yields the objects that were active: for a Truck
        // with an active Trailer and an inactive Lamp, that is Truck and Trailer.
        object.activeSelf_ = true;
        collectActiveRoots(object, changed);
        object.activeSelf_ = self;
        sleepObjects(changed);
    }
}

// Objects of a subtree whose own flags are active (inactive branches are skipped).
void Engine::collectActiveRoots(GameObject& root, std::vector<GameObject*>& out) {
    if (!root.activeSelf_ || root.isDestroyed()) return;
    out.push_back(&root);
    for (GameObject* c : root.children()) collectActiveRoots(*c, out);
}

// Gathers the components of all the objects before sorting, so execution order holds across the
// whole group: one with order -10 on a child wakes before one with order 0 on its parent. Equal
// orders keep their tree order.
void Engine::wakeObjects(const std::vector<GameObject*>& objects) {
    std::vector<Component*> comps;
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            if (!c->isDestroyed()) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
    for (Component* c : comps) {
        // Checked again for each component, because an earlier callback in this loop may have
        // destroyed or deactivated it.
        if (c->isDestroyed() || !c->owner_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so Awake runs once even if it fails or causes a nested wake.
            c->awoken_ = true;
            call(*c, "Awake", &Component::Awake);
        }
        // A disabled component still gets Awake but not OnEnable. The live_ test prevents a second
        // OnEnable when Awake itself has already led to one.
        if (c->isDestroyed() || !c->enabled_ || c->live_ || !c->owner_->activeInHierarchy()) continue;
        c->live_ = true;
        call(*c, "OnEnable", &Component::OnEnable);
    }
}

void Engine::sleepObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        // Iterates over a copy, as OnDisable may add components to the object and so move the
        // original list.
        const auto comps = o->components_;
        for (auto& c : comps) {
            if (c->isDestroyed() || !c->live_) continue;
            c->live_ = false;
            call(*c, "OnDisable", &Component::OnDisable);
        }
    }
    scheduler_->stopOrphaned();
}

// On an inactive object nothing runs now; wakeObjects calls Awake once the object becomes active.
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
    // A component that has not had Awake is skipped, as waking its object will apply the enabled
    // flag then.
    if (!component.awoken_ || component.isDestroyed() || !component.owner_->activeInHierarchy()) return;
    if (component.enabled_ && !component.live_) {
        component.live_ = true;
        call(component, "OnEnable", &Component::OnEnable);
    } else if (!component.enabled_ && component.live_) {
        component.live_ = false;
        call(component, "OnDisable", &Component::OnDisable);
    }
}

// --- start ---------------------------------------------------------------------------------

void Engine::runStarts() {
    // Copied because a Start may create objects and change the order. Components added that way
    // are not in this pass.
    const std::vector<Component*> snapshot = orderedComponents();
    for (Component* c : snapshot) {
        if (c->isDestroyed() || !c->awoken_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;  // a Start that fails still counts as started
        call(*c, "Start", &Component::Start);
    }
}

// --- create --------------------------------------------------------------------------------

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    // No wake is needed, since a new object has no components; each one gets its callbacks when it
    // is attached.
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

// --- destroy and free ----------------------------------------------------------------------

void Engine::destroy(Object& target, double delaySeconds) {
    if (target.isDestroyed()) return;
    if (delaySeconds <= 0.0) {
        destroyNow(target);
        return;
    }
    // Held as a reference rather than a plain pointer, because the target may be destroyed by
    // other means before the delay ends. The due time is counted on the scaled clock.
    RefBase ref(&target);
    scheduler_->invokeUnowned(
        [this, ref] {
            if (Object* o = ref.raw()) destroyNow(*o);
        },
        clock_.time + secondsToTicks(delaySeconds));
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

// Marks the whole subtree, then runs each live component's OnDisable, and only then the OnDestroy
// calls. Memory is kept until freeDestroyed, so callbacks can still use their own objects.
void Engine::destroyObjectTree(GameObject& object) {
    if (object.isDestroyed()) return;
    std::vector<GameObject*> all;
    detail::walkTree(object, [&](GameObject& o) { all.push_back(&o); });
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
    // Components that never had Awake get no OnDestroy either.
    for (Component* c : comps)
        if (c->awoken_) call(*c, "OnDestroy", &Component::OnDestroy);
    scheduler_->stopOrphaned();
    needsFree_ = true;
    orderDirty_ = true;
}

void Engine::destroyComponentNow(Component& component) {
    if (component.isDestroyed()) return;
    // Marked before the callbacks, so a destroy of the same component from inside them returns at
    // once.
    component.destroyed_ = true;
    if (component.live_) {
        component.live_ = false;
        call(component, "OnDisable", &Component::OnDisable);
    }
    if (component.awoken_) call(component, "OnDestroy", &Component::OnDestroy);
    scheduler_->ownerDestroyed(component);
    needsFree_ = true;
    orderDirty_ = true;
}

void Engine::freeDestroyed() {
    scheduler_->sweep();
    if (!needsFree_) return;
    // Cleared before the pruning, so a request raised from here on is kept for the next call.
    needsFree_ = false;
    // Freed objects go to a graveyard first, so nothing is deleted while the lists that
    // held it are still being pruned.
    std::vector<std::shared_ptr<Object>> graveyard;
    std::function<void(std::vector<std::shared_ptr<GameObject>>&)> prune =
        [&](std::vector<std::shared_ptr<GameObject>>& list) {
            std::erase_if(list, [&](std::shared_ptr<GameObject>& o) {
                // A destroyed object leaves with its whole subtree, so its children need no visit
                // of their own.
                if (o->isDestroyed()) {
                    graveyard.push_back(o);
                    return true;
                }
                std::erase_if(o->components_, [&](std::shared_ptr<Component>& c) {
                    if (!c->isDestroyed()) return false;
                    graveyard.push_back(c);
                    return true;
                });
                // Live objects are searched further down, since a destroyed child may hang under a
                // live parent.
                prune(o->children_);
                return false;
            });
        };
    prune(active_->roots);
    prune(persistent_->roots);
    oldScenes_.clear();
    orderDirty_ = true;
    // The last step, so destructors run only once every list is consistent again.
    graveyard.clear();
}

}  // namespace eng

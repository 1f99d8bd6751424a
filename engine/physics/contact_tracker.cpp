/*
 * Compares each step's touching pairs with those remembered from earlier steps, and calls the
 * trigger and collision callbacks on both sides. update() and colliderRemoved() only change pairs_
 * and append to queue_; game code runs later, inside dispatch(). A remembered pair holds weak
 * handles, while a queued event holds locked ones, so its raw pointers last until delivery. The
 * enteredA and enteredB flags join the two halves: deliver() sets them as a begin is told, and
 * queue() reads them to decide who hears the end.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace eng::physics_detail {

namespace {

std::weak_ptr<Object> weakOf(Object* o) { return o ? o->weak_from_this() : std::weak_ptr<Object>{}; }

/// Keeps an object and every ancestor alive, so the raw parent links stay valid.
void keepChain(GameObject* o, std::vector<std::shared_ptr<Object>>& keep) {
    for (; o; o = o->parent())
        if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
}

const char* callbackName(bool trigger, bool enter, bool stay) {
    if (trigger) return enter ? "OnTriggerEnter" : (stay ? "OnTriggerStay" : "OnTriggerExit");
    return enter ? "OnCollisionEnter" : "OnCollisionExit";
}

}  // namespace

ContactTracker::WeakSide ContactTracker::weaken(const ContactSide& s) {
    WeakSide w;
    w.collider = weakOf(s.collider);
    w.object = weakOf(s.object);
    w.bodyObject = weakOf(s.bodyObject);
    w.rigidbody = weakOf(s.rigidbody);
    w.rigidbodyRaw = s.rigidbody;
    return w;
}

void ContactTracker::refresh(WeakSide& w, const ContactSide& s) {
    // The collider and its object stay; its body changes when bodies come and go.
    const bool alive = !w.rigidbody.expired();
    // Comparing the raw pointer is not enough, since a new body may be allocated at the address of
    // a destroyed one. The old weak handle has then expired while the sample has a body, so the
    // handles are renewed.
    if (w.rigidbodyRaw == s.rigidbody && alive == (s.rigidbody != nullptr)) return;
    w.bodyObject = weakOf(s.bodyObject);
    w.rigidbody = weakOf(s.rigidbody);
    w.rigidbodyRaw = s.rigidbody;
}

bool ContactTracker::lock(const WeakSide& w, ContactSide& out, std::vector<std::shared_ptr<Object>>& keep) {
    auto collider = w.collider.lock();
    auto object = w.object.lock();
    if (!collider || !object) return false;
    out.collider = static_cast<Collider*>(collider.get());
    out.object = static_cast<GameObject*>(object.get());
    keep.push_back(std::move(collider));
    keepChain(out.object, keep);
    out.bodyObject = nullptr;
    out.rigidbody = nullptr;
    auto body = w.rigidbody.lock();
    auto bodyObject = w.bodyObject.lock();
    // A side whose body is gone is still valid, but is reported without a body, like a static
    // collider.
    if (body && bodyObject) {
        out.rigidbody = static_cast<Rigidbody*>(body.get());
        out.bodyObject = static_cast<GameObject*>(bodyObject.get());
        keep.push_back(std::move(body));
        keepChain(out.bodyObject, keep);
    }
    return true;
}

void ContactTracker::queue(Kind kind, const PairKey& key, Pair& pair) {
    Event e;
    e.kind = kind;
    e.key = key;
    e.trigger = pair.trigger;
    e.point = pair.point;
    e.normal = pair.normal;
    e.relativeVelocity = pair.relativeVelocity;
    if (kind == Kind::Exit) {
        e.tellA = pair.enteredA;
        e.tellB = pair.enteredB;
        if (!e.tellA && !e.tellB) return;
    }
    // Locking now rather than at delivery keeps both sides in memory even if they are destroyed
    // while the event waits. If either is already gone, neither side is told.
    if (!lock(pair.a, e.a, e.keepAlive) || !lock(pair.b, e.b, e.keepAlive)) return;
    queue_.push_back(std::move(e));
}

void ContactTracker::update(const std::vector<ContactSample>& samples) {
    // Ends first: a pair no longer touching, or one whose kind changed (a collider became
    // a trigger), ends before anything begins.
    std::vector<PairKey> ended;
    {
        auto s = samples.begin();
        // Both sequences ascend by key, so a single pass matches them. A pair without a sample
        // counts 1, then 2 missing steps and ends at 3; a matching sample in between sets the
        // count back to 0.
        for (auto& [key, pair] : pairs_) {
            while (s != samples.end() && PairKey{s->idA, s->idB} < key) ++s;
            const bool seen = s != samples.end() && PairKey{s->idA, s->idB} == key;
            if (seen && s->trigger != pair.trigger)
                ended.push_back(key);
            else if (seen)
                pair.missing = 0;
            else if (++pair.missing >= kEndAfterMissingSteps)
                ended.push_back(key);
        }
    }
    for (const PairKey& key : ended) {
        auto it = pairs_.find(key);
        queue(Kind::Exit, key, it->second);
        pairs_.erase(it);
    }

    std::vector<PairKey> begun, stayed;
    for (const ContactSample& s : samples) {
        const PairKey key{s.idA, s.idB};
        // A gap above the touch distance cannot begin a contact but does keep one: at 0.02 m a
        // known pair goes on and an unknown one is skipped. A pair just ended for its change of
        // kind is unknown here, so it begins anew in this step only if it is within the distance.
        if (s.distance > kTouchDistance && !pairs_.contains(key)) continue;
        auto [it, inserted] = pairs_.try_emplace(key);
        Pair& p = it->second;
        if (inserted) {
            p.a = weaken(s.a);
            p.b = weaken(s.b);
            p.trigger = s.trigger;
            begun.push_back(key);
        } else {
            refresh(p.a, s.a);
            refresh(p.b, s.b);
            if (p.trigger) stayed.push_back(key);
        }
        p.point = s.point;
        p.normal = s.normal;
        p.relativeVelocity = s.relativeVelocity;
    }
    for (const PairKey& key : begun) queue(Kind::Enter, key, pairs_.at(key));
    for (const PairKey& key : stayed) queue(Kind::Stay, key, pairs_.at(key));
}

void ContactTracker::colliderRemoved(std::uint64_t id) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        queue(Kind::Exit, it->first, it->second);
        it = pairs_.erase(it);
    }
}

void ContactTracker::dispatch() {
    std::vector<Event> batch;
    // Callbacks may queue further events; after the swap these go into the emptied queue_, not
    // into the vector being walked.
    batch.swap(queue_);
    for (Event& e : batch) deliver(e);
}

void ContactTracker::clear() {
    pairs_.clear();
    queue_.clear();
}

void ContactTracker::deliver(Event& e) {
    if (e.kind == Kind::Exit) {
        if (e.tellA) deliverTo(e.a, e.b, e, true);
        if (e.tellB) deliverTo(e.b, e.a, e, false);
        return;
    }
    // A begin or stay is told only while its pair lasts: a callback that removes a collider
    // ends the contact at once, and the sides that heard the begin then hear the end.
    auto live = [&]() -> Pair* {
        auto it = pairs_.find(e.key);
        return it == pairs_.end() || it->second.trigger != e.trigger ? nullptr : &it->second;
    };
    Pair* p = live();
    if (!p) return;
    // Set before the callback, so that if A's own callback ends the pair, the exit queued then
    // goes to A but not to B, which has heard nothing.
    if (e.kind == Kind::Enter) p->enteredA = true;
    deliverTo(e.a, e.b, e, true);
    // Looked up again because A's callback may have erased the pair, leaving the old pointer
    // dangling.
    p = live();
    if (!p) return;
    if (e.kind == Kind::Enter) p->enteredB = true;
    deliverTo(e.b, e.a, e, false);
}

void ContactTracker::deliverTo(const ContactSide& self, const ContactSide& other, const Event& e,
                               bool selfIsA) {
    // The second target is null when the collider sits on the body's own object, so no component
    // hears the same event twice.
    GameObject* targets[2] = {self.object, self.bodyObject != self.object ? self.bodyObject : nullptr};
    const bool enter = e.kind == Kind::Enter;
    const bool stay = e.kind == Kind::Stay;
    const char* what = callbackName(e.trigger, enter, stay);

    Collision collision;
    if (!e.trigger) {
        collision.collider = other.collider;
        collision.rigidbody = other.rigidbody;
        collision.gameObject = other.rigidbody ? other.bodyObject : other.object;
        collision.point = e.point;
        // Stored values are as A sees them. If A moves at (2, 0, 0) towards a resting B, A is
        // given (2, 0, 0) and B is given (-2, 0, 0); the normal flips likewise.
        collision.normal = selfIsA ? e.normal : -e.normal;
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }

    for (GameObject* target : targets) {
        if (!target) continue;
        const auto components = target->allComponents();  // callbacks may add or remove components
        for (const auto& c : components) {
            // Tested right before each call, because an earlier callback in this loop may have
            // destroyed or disabled a later component, or deactivated the object.
            if (c->isDestroyed() || !c->enabled() || !c->hasAwoken() || !target->activeInHierarchy())
                continue;
            guarded(*c, what, [&] {
                if (e.trigger) {
                    if (enter)
                        c->OnTriggerEnter(*other.collider);
                    else if (stay)
                        c->OnTriggerStay(*other.collider);
                    else
                        c->OnTriggerExit(*other.collider);
                } else {
                    if (enter)
                        c->OnCollisionEnter(collision);
                    else
                        c->OnCollisionExit(collision);
                }
            });
        }
    }
}

}  // namespace eng::physics_detail

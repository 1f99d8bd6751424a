#include "app/automation/truck_contact.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far a solid target and the truck overlap after the move (metres): enough for a
// contact, little enough to be pushed apart gently.
constexpr float kSolidOverlap = 0.05f;

void collect(const eng::GameObject& o, std::vector<eng::Collider*>& out) {
    if (!o.activeInHierarchy()) return;
    for (eng::Collider* c : o.getComponents<eng::Collider>())
        if (c->enabled()) out.push_back(c);
    for (const eng::GameObject* child : o.children())
        if (!child->getComponent<eng::Rigidbody>()) collect(*child, out);  // a trailer is not the truck
}

bool unite(const std::vector<eng::Collider*>& colliders, bool triggersOnly, eng::Bounds& out) {
    bool any = false;
    for (const eng::Collider* c : colliders) {
        if (triggersOnly && !c->isTrigger) continue;
        const eng::Bounds b = c->bounds();
        out.min = any ? glm::min(out.min, b.min) : b.min;
        out.max = any ? glm::max(out.max, b.max) : b.max;
        any = true;
    }
    return any;
}

bool overlap(const eng::Bounds& a, const eng::Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

void stop(eng::GameObject& o) {
    if (auto* rb = o.getComponent<eng::Rigidbody>()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
}

/// The truck's coupled trailer goes with it: coupled anew straight behind where the truck now
/// stands, at rest.
void bringTrailerAlong(eng::GameObject& truck) {
    auto* vc = truck.getComponent<VehicleController>();
    Trailer* t = vc ? vc->trailer() : nullptr;
    if (!t) return;
    if (t->gameObject().parent() != &truck) vc->attachTrailer(*t);
    stop(t->gameObject());
}

}  // namespace

std::vector<eng::Collider*> touchedColliders(const eng::GameObject& target) {
    std::vector<eng::Collider*> all;
    collect(target, all);
    const auto isTrigger = [](const eng::Collider* c) { return c->isTrigger && c->meetsTriggers; };
    // The object's own trigger first: a finish line's volume, not the one of its flag-off
    // child 18 m before it, nor the gap between the two.
    for (eng::Collider* c : all)
        if (isTrigger(c) && &c->gameObject() == &target) return {c};
    for (eng::Collider* c : all)
        if (isTrigger(c)) return {c};
    return all;
}

eng::Status checkTruckEnteredTrigger(const eng::GameObject& truck, const eng::GameObject& target) {
    const std::vector<eng::Collider*> theirs = touchedColliders(target);
    if (theirs.empty()) return eng::fail(fmt::format("{} has no active collider to touch", target.path()));
    if (!theirs.front()->isTrigger) return eng::ok();  // a solid: the collision is the contact
    std::vector<eng::Collider*> own;
    collect(truck, own);
    const eng::Bounds zone = theirs.front()->bounds();
    for (const eng::Collider* c : own)
        if (c->meetsTriggers && !c->isTrigger && overlap(c->bounds(), zone)) return eng::ok();
    return eng::fail(
        fmt::format("the truck {} did not enter the trigger of {}", truck.path(), target.path()));
}

eng::Status placeTruckInContact(eng::GameObject& truck, eng::GameObject& target) {
    std::vector<eng::Collider*> own, theirs;
    collect(truck, own);
    eng::Bounds body;
    if (!unite(own, false, body)) return eng::fail(fmt::format("the truck {} has no collider", truck.path()));
    theirs = touchedColliders(target);
    eng::Bounds zone;
    const bool trigger = unite(theirs, true, zone);
    if (!trigger && !unite(theirs, false, zone)) zone.min = zone.max = target.transform().position();
    if (!trigger && zone.size() != glm::vec3(0.0f)) {
        // Against a solid, the parts of the truck at its height are the ones that touch it: a
        // low barrel meets the body, not a guard that stands above it.
        std::vector<eng::Collider*> level;
        for (eng::Collider* c : own) {
            const eng::Bounds b = c->bounds();
            if (b.max.y >= zone.min.y && b.min.y <= zone.max.y) level.push_back(c);
        }
        if (!level.empty()) {
            body = {};
            unite(level, false, body);
        }
    }

    const glm::vec3 c = body.center();
    const glm::vec3 half = body.size() * 0.5f;
    glm::vec3 goal = c;
    if (trigger || zone.size() == glm::vec3(0.0f)) {
        // Into the middle of the volume, at the truck's own height if that is inside it.
        goal.x = zone.center().x;
        goal.z = zone.center().z;
        if (body.max.y < zone.min.y || body.min.y > zone.max.y) goal.y = zone.center().y;
    } else {
        // Against the solid, from the side the truck is on, overlapping it a little.
        const glm::vec3 away = c - zone.center();
        const glm::vec3 zoneHalf = zone.size() * 0.5f;
        goal.x = zone.center().x;
        goal.z = zone.center().z;
        if (std::abs(away.x) >= std::abs(away.z))
            goal.x += std::copysign(zoneHalf.x + half.x - kSolidOverlap, away.x == 0.0f ? 1.0f : away.x);
        else
            goal.z += std::copysign(zoneHalf.z + half.z - kSolidOverlap, away.z);
        if (body.max.y < zone.min.y || body.min.y > zone.max.y) goal.y = zone.center().y;
    }

    const glm::vec3 delta = goal - c;
    truck.transform().translate(delta);
    stop(truck);
    bringTrailerAlong(truck);
    return eng::ok();
}

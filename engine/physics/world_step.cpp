// One fixed step of the physics world, the contact snapshot it ends with, and ray queries.

#include "engine/physics/bullet_math.h"
#include "engine/physics/world_impl.h"

#include <algorithm>

namespace eng::physics_detail {

namespace {

// Callbacks that end contacts, whose ends end more: give up after this many rounds.
constexpr int kMaxDispatchRounds = 16;

// The rigidbody and its object are filled in only when the collider's body record has a rigidbody.
ContactSide sideOf(const ColliderRecord& c) {
    ContactSide s;
    s.collider = c.collider;
    s.object = &c.collider->gameObject();
    if (c.body && c.body->rigidbody) {
        s.rigidbody = c.body->rigidbody;
        s.bodyObject = &s.rigidbody->gameObject();
    }
    return s;
}

/// Velocity of a collider's point as it was before the step solved the contact.
btVector3 pointVelocity(const ColliderRecord& c, const btVector3& point) {
    // A collider without a simulated body counts as standing still.
    if (!c.body || !c.body->body) return {0, 0, 0};
    const BodyRecord& b = *c.body;
    // Linear velocity plus spin cross lever arm: a spin of (0, 0, 2) at offset (1, 0, 0) adds (0,
    // 2, 0).
    return b.velocityBefore + b.spinBefore.cross(point - b.body->getCenterOfMassPosition());
}

}  // namespace

// A tag naming a collider answers directly; otherwise the child index picks from the body's
// solids, which must therefore keep the order of the compound's children.
ColliderRecord* WorldImpl::resolve(const ObjectTag* tag, int childIndex) {
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body) return nullptr;
    const auto& solids = tag->body->solids;
    if (solids.empty()) return nullptr;
    // An unusable index falls back to the first solid: with three solids, 2 gives the third, while
    // -1 and 3 give the first.
    if (solids.size() == 1 || childIndex < 0 || static_cast<size_t>(childIndex) >= solids.size())
        return solids[0];
    return solids[static_cast<size_t>(childIndex)];
}

void WorldImpl::step(double dt) {
    flush();
    lastDt = dt;
    for (auto& b : bodies)
        if (b->body) {
            // Taken before the solver changes them, because pointVelocity reports the speed of the
            // impact and not what is left of it.
            b->velocityBefore = b->body->getLinearVelocity();
            b->spinBefore = b->body->getAngularVelocity();
        }
    // With zero substeps Bullet advances once by exactly dt instead of splitting it into its own
    // fixed steps.
    world.stepSimulation(static_cast<btScalar>(dt), 0);
    ++steps;
    // Poses go out before dispatchAll, so contact callbacks read the transforms of this step.
    writeBack();
    contacts.update(sampleContacts());
    dispatchAll();
}

void WorldImpl::writeBack() {
    for (BodyRecord* b : depthOrder_) {
        if (!b->rigidbody || !b->inWorld || b->kinematic) continue;
        const btTransform& w = b->body->getWorldTransform();
        const glm::quat rot = glm::normalize(toGlm(w.getRotation()));
        // Bullet places a body by its centre of mass, so the turned offset is taken off again:
        // with com (0, 1, 0) and no rotation, a body at (0, 5, 0) puts the object at (0, 4, 0).
        const glm::vec3 pos = toGlm(w.getOrigin()) - rot * b->com;
        Transform& t = b->rigidbody->transform();
        t.setPositionAndRotation(pos, rot);
        // Compared before the next step: anything else means the transform was written.
        b->lastPos = t.position();
        // Read back instead of storing rot, so that rounding inside the transform cannot pass for
        // a write.
        b->lastRot = t.rotation();
        syncTriggersOf(*b);
    }
}

std::vector<ContactSample> WorldImpl::sampleContacts() const {
    std::vector<ContactSample> out;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        float bestDistance = 0.0f;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const float d = m->getContactPoint(k).getDistance();
            // Distance is negative when shapes overlap, so the smallest is the deepest: -0.03 wins
            // over -0.01. On a tie the earlier point stays.
            if (best < 0 || d < bestDistance) {
                best = k;
                bestDistance = d;
            }
        }
        // Bullet keeps a manifold while bounding boxes overlap, so it may hold no points.
        if (best < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(best);
        ColliderRecord* c0 =
            resolve(static_cast<const ObjectTag*>(m->getBody0()->getUserPointer()), p.m_index0);
        ColliderRecord* c1 =
            resolve(static_cast<const ObjectTag*>(m->getBody1()->getUserPointer()), p.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) continue;
        if (!c0->body && !c1->body) continue;
        const bool meets = c0->collider->meetsTriggers && c1->collider->meetsTriggers;
        // A pair with a trigger needs the flag on both colliders; for two solid ones it plays no
        // part.
        if ((c0->trigger || c1->trigger) && !meets) continue;

        const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        btVector3 normal = p.m_normalWorldOnB;  // points from body 1 towards body 0
        // The lower id becomes side a, so a pair has one key whichever body Bullet lists first: 7
        // and 3 become (3, 7). The normal flips along and so points from b towards a.
        const bool swap = c0->id > c1->id;
        if (swap) {
            std::swap(c0, c1);
            normal = -normal;
        }
        ContactSample s;
        s.idA = c0->id;
        s.idB = c1->id;
        s.a = sideOf(*c0);
        s.b = sideOf(*c1);
        s.trigger = c0->trigger || c1->trigger;
        s.point = toGlm(point);
        s.normal = toGlm(normal);
        // Velocity of a as seen from b: a falling at (0, -3, 0) onto a resting b gives (0, -3, 0),
        // against the normal (0, 1, 0).
        s.relativeVelocity = toGlm(pointVelocity(*c0, point) - pointVelocity(*c1, point));
        s.distance = bestDistance;
        out.push_back(s);
    }
    // Several manifolds may join the same two colliders: the first one found stands.
    std::stable_sort(out.begin(), out.end(), [](const ContactSample& x, const ContactSample& y) {
        return std::pair(x.idA, x.idB) < std::pair(y.idA, y.idB);
    });
    // unique drops only neighbours and so depends on the sort above.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const ContactSample& x, const ContactSample& y) {
                              return x.idA == y.idA && x.idB == y.idB;
                          }),
              out.end());
    return out;
}

void WorldImpl::dispatchAll() {
    for (int round = 0; round < kMaxDispatchRounds; ++round) {
        dispatching_ = true;
        contacts.dispatch();
        dispatching_ = false;
        // What the callbacks changed reaches the world only now.
        flush();
        // Asked after the flush, since applying the changes can itself end contacts and queue
        // more.
        if (!contacts.hasQueued()) break;
    }
}

bool WorldImpl::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit* hit, const QueryFilter& filter) {
    // Written as a negated comparison so that a NaN distance is refused too; a zero direction
    // could not be normalized.
    if (!(maxDistance > 0.0f) || glm::length(direction) <= 0.0f) return false;
    // Inside a contact callback the ray sees the world without the changes still waiting for
    // dispatchAll's flush.
    if (!dispatching_) flush();
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const QueryFilter& f)
            : ClosestRayResultCallback(a, b), filter(f) {}
        // Replaces Bullet's group and mask test, so only the tag and the filter decide what the
        // ray can hit.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (!tag) return false;
            if (tag->collider && tag->collider->trigger && !filter.hitTriggers) return false;
            if (tag->body && !filter.hitBodies) return false;
            // The null check keeps an unset ignoreBody from matching bodies that have no
            // rigidbody.
            if (tag->body && filter.ignoreBody && tag->body->rigidbody == filter.ignoreBody) return false;
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound this is the child hit; results arrive nearer each time.
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const QueryFilter& filter;
        int childIndex = -1;
    } cb(from, to, filter);

    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const auto* tag = static_cast<const ObjectTag*>(cb.m_collisionObject->getUserPointer());
    ColliderRecord* c = resolve(tag, cb.childIndex);
    if (!c || !c->collider) return false;
    // Callers that only need a yes or no may pass null; on a miss the struct stays untouched.
    if (hit) {
        hit->point = toGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        // The fraction runs along the whole ray, whose length is maxDistance because dir has unit
        // length: 0.25 of 40 is 10.
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = c->collider;
        hit->rigidbody = c->body ? c->body->rigidbody : nullptr;
    }
    return true;
}

}  // namespace eng::physics_detail

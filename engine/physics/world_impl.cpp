// The physics world's bookkeeping: components register here, and `flush()` turns what
// they registered into Bullet objects (bodies with compound shapes, static colliders,
// triggers, joints, body actions) and keeps those in step with the components' fields and
// transforms.

#include "engine/physics/world_impl.h"

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {

namespace {

// Collision groups: static things meet only bodies and what rides on them.
constexpr int kGroupStatic = 1 << 0;
constexpr int kGroupStaticTrigger = 1 << 1;
constexpr int kGroupBody = 1 << 2;
constexpr int kGroupBodyTrigger = 1 << 3;
// Bullet pairs two objects only if each one's group is in the other's mask. Two static colliders
// give 1 & 12 = 0 and are never tested; a body and a static trigger give 4 & 12 and 2 & 15, both
// non-zero, so they meet.
constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
constexpr int kMaskBody = kGroupStatic | kGroupStaticTrigger | kGroupBody | kGroupBodyTrigger;

// Bullet multiplies the friction of the two sides, so a contact between two such objects has 0.36.
constexpr float kFriction = 0.6f;
// The joints turn in the order Y, X, Z, and the middle angle is ambiguous at 90 degrees, so x has
// to stay below that.
constexpr float kMaxXLimitDegrees = 85.0f;

/// Bullet's per-second damping for a drag that takes drag·dt of the speed away per step.
float dampingFor(float drag) {
    // Written this way round so that NaN also counts as no drag.
    if (!(drag > 0.0f)) return 0.0f;
    const double dt = ticksToSeconds(Engine::kFixedStep);
    // Bullet multiplies the speed by (1 - damping)^dt each step, which here comes to 1 / (1 +
    // drag·dt). If dt were 0.02 s, drag 2 would divide the speed by 1.04 per step. The result
    // stays below 1 for large drags too, so the speed shrinks but never turns round.
    return static_cast<float>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

/// Pose of a body's centre of mass from its object's pose.
btTransform bodyPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& com) {
    // Bullet puts a body's origin at its centre of mass. The offset is rotated but not scaled, as
    // centerOfMass is in unscaled metres.
    return toBt(position + rotation * com, rotation);
}

btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const glm::quat rot = t.rotation();
    return toBt(t.position() + rot * scaledCenter(c), rot);
}

const ObjectTag* tagOf(const void* clientObject) {
    return static_cast<const ObjectTag*>(
        static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

struct OwnPartsFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // A custom callback replaces Bullet's own group test, so the test has to be made here.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const ObjectTag* ta = tagOf(a->m_clientObject);
        const ObjectTag* tb = tagOf(b->m_clientObject);
        // Parts of one body never pair, so a trigger does not report the solids it rides with.
        // Static colliders have no body in their tag and pass.
        return !(ta && tb && ta->body && ta->body == tb->body);
    }
};

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Searches from the object itself up to the root and returns the nearest registered body. Bodies
// without a record, such as ones already removed, are passed over, so their colliders go to the
// next body up.
Rigidbody* WorldImpl::owningBody(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->record_) return rb;
    return nullptr;
}

WorldImpl::WorldImpl() : pairFilter(std::make_unique<OwnPartsFilter>()) {
    world.setGravity(toBt(gravity));
    // Bodies never sleep, so they are always active and their bounds are refreshed each
    // step; static objects refresh theirs when they move.
    world.setForceUpdateAllAabbs(false);
    // Has to be in place before the first object is added, since Bullet asks the filter when it
    // forms a pair.
    world.getPairCache()->setOverlapFilterCallback(pairFilter.get());
    // Push overlapping bodies apart by position alone, never by added speed, so a body
    // that comes to rest against something stays there instead of drifting off.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

// Takes things out in order of dependence: actions and constraints refer to bodies, so they go
// first. Each component still registered gets its record pointer cleared, so one that outlives the
// world does not point at freed memory.
WorldImpl::~WorldImpl() {
    contacts.clear();
    for (ActionBinding& a : actions_)
        if (a.attachedTo) a.action->detach(world);
    actions_.clear();
    for (auto& j : joints) {
        removeConstraint(*j);
        if (j->joint) j->joint->record_ = nullptr;
    }
    joints.clear();
    for (auto& c : colliders) {
        removeOwnObject(*c);
        if (c->collider) c->collider->record_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->record_ = nullptr;
    }
    // Bodies go before colliders because their compounds point at shapes the collider records own.
    bodies.clear();
    colliders.clear();
}

// --- registration -------------------------------------------------------------------------

void WorldImpl::addBody(Rigidbody& rb) {
    // Registering twice does nothing. Only the record is made here; the Bullet body comes with the
    // next flush.
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->id = nextId_++;
    rec->rigidbody = &rb;
    // The record lives on the heap, so this pointer stays good when the vector grows.
    rec->tag.body = rec.get();
    rb.record_ = rec.get();
    bodies.push_back(std::move(rec));
    structureDirty_ = true;
}

void WorldImpl::removeBody(Rigidbody& rb) {
    if (!rb.record_) return;
    // A null rigidbody marks the record as dead. Its Bullet body stays until the next structure
    // pass has given its colliders a new home. Registering the component again before then makes a
    // new record with a new id.
    rb.record_->rigidbody = nullptr;
    rb.record_ = nullptr;
    structureDirty_ = true;
}

void WorldImpl::addCollider(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = nextId_++;
    rec->collider = &c;
    rec->tag.collider = rec.get();
    c.record_ = rec.get();
    colliders.push_back(std::move(rec));
    structureDirty_ = true;
}

void WorldImpl::removeCollider(Collider& c) {
    if (!c.record_) return;
    ColliderRecord* rec = c.record_;
    rec->collider = nullptr;
    c.record_ = nullptr;
    // Contacts are told at once, while the record and its id still exist; the shape and object
    // wait for the flush.
    contacts.colliderRemoved(rec->id);
    structureDirty_ = true;
}

void WorldImpl::addJoint(BallJoint& j) {
    if (j.record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    j.record_ = rec.get();
    // Needs no structure pass, as connectJoints looks at the joints in every flush.
    joints.push_back(std::move(rec));
}

void WorldImpl::removeJoint(BallJoint& j) {
    if (!j.record_) return;
    j.record_->joint = nullptr;
    j.record_ = nullptr;
}

void WorldImpl::bindAction(Rigidbody& rb, BodyAction& action) {
    // Drops an earlier binding first, so an action has at most one entry and binding again moves
    // it. Attaching is left to syncActions; 0 stands for not attached.
    unbindAction(action);
    actions_.push_back({&action, Ref<Rigidbody>(rb), 0});
}

void WorldImpl::unbindAction(BodyAction& action) {
    // Detaching at once is safe here: no Bullet iteration is running outside `step`.
    for (auto it = actions_.begin(); it != actions_.end(); ++it)
        if (it->action == &action) {
            if (it->attachedTo) action.detach(world);
            // Erasing invalidates the iterator, so the search ends here; there is no second entry
            // to find.
            actions_.erase(it);
            return;
        }
}

// Joints remember ids instead of pointers, so a deleted body gives null here and cannot be
// mistaken for a new one at the same address.
BodyRecord* WorldImpl::bodyById(std::uint64_t id) const {
    for (auto& b : bodies)
        if (b->id == id) return b.get();
    return nullptr;
}

btRigidBody* WorldImpl::bulletBody(const Rigidbody& rb) const {
    // A body that is registered but not yet flushed has no place in the world and gives null.
    return rb.record_ && rb.record_->inWorld ? rb.record_->body.get() : nullptr;
}

void WorldImpl::setGravity(const glm::vec3& g) {
    gravity = g;
    world.setGravity(toBt(g));
    // The bodies opt out of world gravity, so each has to be given the new value. Those not built
    // yet get it in createBody.
    for (auto& b : bodies)
        if (b->body) applyGravity(*b);
}

// --- flush ----------------------------------------------------------------------------------

void WorldImpl::flush() {
    // A call made from within a flush, for instance by an action being attached, returns at once
    // and leaves the running pass undisturbed.
    if (flushing_) return;
    flushing_ = true;
    // The order matters: old constraints go before bodies leave, the structure pass adds and
    // rebuilds bodies, and joints and actions come last because they need bodies that are in the
    // world.
    pruneJoints();
    // A collider that switches between solid and trigger needs another kind of object, and perhaps
    // another shape.
    for (auto& c : colliders)
        if (c->collider && c->built && c->collider->isTrigger != c->trigger) structureDirty_ = true;
    // Child shapes are placed relative to the centre of mass, so a new centre means a new
    // compound.
    for (auto& b : bodies)
        if (b->rigidbody && b->body && b->rigidbody->centerOfMass != b->com) {
            b->shapeDirty = true;
            structureDirty_ = true;
        }
    if (structureDirty_) flushStructure();
    syncBodies();
    syncStatics();
    connectJoints();
    syncActions();
    flushing_ = false;
}

void WorldImpl::flushStructure() {
    // Cleared first, so a change registered during the pass asks for another one.
    structureDirty_ = false;
    // Runs before dead bodies are dropped: it moves their colliders elsewhere and marks the bodies
    // whose compounds must change.
    homeColliders();
    for (auto& b : bodies) {
        if (b->rigidbody) continue;
        // Actions may hold the Bullet body, so they let go before it leaves the world.
        detachActionsOf(*b);
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    for (auto& b : bodies)
        if (b->rigidbody && (b->shapeDirty || !b->body)) rebuildShape(*b);
    for (auto& b : bodies)
        if (b->rigidbody && !b->inWorld) {
            world.addRigidBody(b->body.get(), kGroupBody, kMaskBody);
            b->inWorld = true;
        }
    // Solids on a body live in its compound; static colliders and triggers get an object of their
    // own. This follows the body steps because a body's trigger is placed from the body's pose.
    for (auto& c : colliders)
        if (c->collider && c->shape && (!c->body || c->trigger) && !c->object) createOwnObject(*c);
    // Last of the deletions, since until the rebuild the compounds still pointed at the retired
    // shapes.
    deleteDead();
    sortByDepth();
}

void WorldImpl::homeColliders() {
    for (auto& rec : colliders) {
        ColliderRecord& c = *rec;
        if (!c.collider) {
            removeOwnObject(c);
            // The body record is still valid even if dead, because records are freed only at the
            // end of the pass. Marking it makes the rebuilt compound leave this shape out.
            if (c.body) c.body->shapeDirty = true;
            continue;
        }
        Rigidbody* rb = owningBody(c.collider->gameObject());
        BodyRecord* want = rb ? rb->record_ : nullptr;
        const bool trigger = c.collider->isTrigger;
        // Same body and same role: the shape and object are kept.
        if (c.built && want == c.body && trigger == c.trigger) continue;
        removeOwnObject(c);
        // Both the body that loses the collider and the one that gains it need a new compound.
        if (c.body) c.body->shapeDirty = true;
        if (want) want->shapeDirty = true;
        // The old shape may still be a child of a compound until that is rebuilt below.
        if (c.shape) retiredShapes_.push_back(std::move(c.shape));
        if (c.mesh) retiredMeshes_.push_back(std::move(c.mesh));
        buildShape(c, *c.collider, want != nullptr || trigger);
        // Set even when the mesh was unusable, so the warning is not repeated on each pass.
        c.built = true;
        c.body = want;
        c.trigger = trigger;
        c.tag.body = want;
    }
}

void WorldImpl::rebuildShape(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    const glm::vec3 com = rb.centerOfMass;
    const btTransform toBody = bodyPose(t.position(), t.rotation(), com).inverse();

    auto compound = std::make_unique<btCompoundShape>();
    b.solids.clear();
    b.triggers.clear();
    for (auto& rec : colliders) {
        ColliderRecord& c = *rec;
        if (!c.collider || c.body != &b || !c.shape) continue;
        c.local = toBody * colliderPose(*c.collider);
        if (c.trigger) {
            b.triggers.push_back(&c);
        } else {
            compound->addChildShape(c.local, c.shape.get());
            b.solids.push_back(&c);
        }
    }
    btCollisionShape* shape = compound.get();
    if (b.solids.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }
    b.com = com;
    b.shapeDirty = false;
    if (!b.body) {
        b.compound = std::move(compound);
        createBody(b);
        return;
    }
    if (b.inWorld && b.body->getBroadphaseHandle())
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                              &dispatcher);
    b.body->setCollisionShape(shape);
    if (b.compound) retiredShapes_.push_back(std::move(b.compound));
    b.compound = std::move(compound);
    applyMass(b);
    b.poseDirty = true;
    if (b.inWorld) world.updateSingleAabb(b.body.get());
}

void WorldImpl::createBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btCollisionShape* shape =
        b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);

    const Transform& t = rb.transform();
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    const btTransform pose = bodyPose(b.lastPos, b.lastRot, b.com);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);

    b.kinematic = rb.isKinematic;
    b.mass = std::max(rb.mass, kMinMass);
    b.gravity = rb.useGravity;
    if (b.kinematic)
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    applyMass(b);
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.body->setDamping(dampingFor(b.drag), dampingFor(b.angularDrag));
    if (!b.kinematic) {
        b.body->setLinearVelocity(toBt(rb.pendingVelocity_));
        b.body->setAngularVelocity(toBt(rb.pendingAngularVelocity_));
    }
    rb.pendingVelocity_ = glm::vec3(0.0f);
    rb.pendingAngularVelocity_ = glm::vec3(0.0f);
}

// Gives Bullet the mass, inertia and gravity that fit the body's current state. Needed after a
// change of mass, shape or kinematic switch, since inertia depends on all three.
void WorldImpl::applyMass(BodyRecord& b) {
    btVector3 inertia(0, 0, 0);
    if (b.kinematic) {
        b.body->setMassProps(0.0f, inertia);
        // A zero mass marks the body static, and a static body is never moved again once it
        // is in the world: a kinematic body keeps its place among the moving ones.
        b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        // With no solids there is nothing to compute inertia from, so a tenth of the mass stands
        // in on each axis: 10 kg gives 1.
        if (b.solids.empty())
            inertia.setValue(b.mass * 0.1f, b.mass * 0.1f, b.mass * 0.1f);
        else
            b.compound->calculateLocalInertia(b.mass, inertia);
        b.body->setMassProps(b.mass, inertia);
    }
    b.body->updateInertiaTensor();
    // Bullet stores gravity as a force scaled by the mass, so it is set again after the mass.
    applyGravity(b);
}

void WorldImpl::applyGravity(BodyRecord& b) {
    const bool on = b.gravity && !b.kinematic;
    b.body->setGravity(on ? toBt(gravity) : btVector3(0, 0, 0));
}

void WorldImpl::applyKinematic(BodyRecord& b, bool kinematic) {
    btRigidBody& body = *b.body;
    b.kinematic = kinematic;
    // Either way the body stays where it is, at rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forces collected before the switch must not act on the body after it.
    body.clearForces();
    int flags = body.getCollisionFlags();
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Comes after the new state is stored in b.kinematic, which decides here between zero and real
    // mass.
    applyMass(b);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
    // A velocity given while the switch was on (a trailer coupled to a moving truck) starts it off.
    Rigidbody& rb = *b.rigidbody;
    if (!kinematic) {
        body.setLinearVelocity(toBt(rb.pendingVelocity_));
        body.setAngularVelocity(toBt(rb.pendingAngularVelocity_));
    }
    rb.pendingVelocity_ = glm::vec3(0.0f);
    rb.pendingAngularVelocity_ = glm::vec3(0.0f);
}

void WorldImpl::createOwnObject(ColliderRecord& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape.get());
    o->setUserPointer(&c.tag);
    o->setFriction(kFriction);
    int flags = o->getCollisionFlags();
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = 0, mask = 0;
    if (c.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(c.body->body->getWorldTransform() * c.local);
        group = kGroupBodyTrigger;
        mask = kMaskBody;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        const Transform& t = c.collider->transform();
        c.lastPos = t.position();
        c.lastRot = t.rotation();
        c.lastStamp = t.chainStamp();
        o->setWorldTransform(colliderPose(*c.collider));
        group = c.trigger ? kGroupStaticTrigger : kGroupStatic;
        mask = kMaskStatic;
    }
    o->setCollisionFlags(flags);
    world.addCollisionObject(o.get(), group, mask);
    c.object = std::move(o);
    c.inWorld = true;
}

void WorldImpl::removeOwnObject(ColliderRecord& c) {
    if (!c.object) return;
    // The world keeps a raw pointer, so the object leaves it before being freed.
    if (c.inWorld) world.removeCollisionObject(c.object.get());
    c.object.reset();
    c.inWorld = false;
}

void WorldImpl::deleteDead() {
    // Bodies with their compounds go first, then the colliders and retired shapes those compounds
    // pointed at.
    std::erase_if(bodies, [](const std::unique_ptr<BodyRecord>& b) { return !b->rigidbody; });
    std::erase_if(colliders, [](const std::unique_ptr<ColliderRecord>& c) { return !c->collider; });
    retiredShapes_.clear();
    retiredMeshes_.clear();
}

void WorldImpl::sortByDepth() {
    // Rebuilt after deleteDead, so the list holds no freed record and each rigidbody read below is
    // non-null.
    depthOrder_.clear();
    for (auto& b : bodies) {
        b->depth = depthOf(b->rigidbody->gameObject());
        depthOrder_.push_back(b.get());
    }
    // Parents write their pose before their children, so a child's world pose is final.
    std::stable_sort(depthOrder_.begin(), depthOrder_.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
}

// --- keeping Bullet in step with the components ----------------------------------------------

void WorldImpl::syncBodies() {
    // Compares each field with the value last given to Bullet and passes on only what changed.
    // Kinematic bodies follow their transforms by the same path as teleports.
    for (auto& rec : bodies) {
        BodyRecord& b = *rec;
        if (!b.rigidbody || !b.inWorld) continue;
        const Rigidbody& rb = *b.rigidbody;
        const float mass = std::max(rb.mass, kMinMass);
        if (rb.isKinematic != b.kinematic) {
            // Stored first because applyKinematic sets the mass itself, which is why a plain mass
            // change is the other branch.
            b.mass = mass;
            applyKinematic(b, rb.isKinematic);
        } else if (mass != b.mass) {
            b.mass = mass;
            applyMass(b);
        }
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            applyGravity(b);
        }
        if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
            b.drag = rb.drag;
            b.angularDrag = rb.angularDrag;
            b.body->setDamping(dampingFor(b.drag), dampingFor(b.angularDrag));
        }
        // A transform written since the last write-back is a teleport; velocity is kept.
        const Transform& t = rb.transform();
        const glm::vec3 pos = t.position();
        const glm::quat rot = t.rotation();
        if (b.poseDirty || pos != b.lastPos || rot != b.lastRot) {
            const btTransform pose = bodyPose(pos, rot, b.com);
            b.body->setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the gap between these two poses, so
            // both are set and the jump adds no speed.
            b.body->setInterpolationWorldTransform(pose);
            b.lastPos = pos;
            b.lastRot = rot;
            b.poseDirty = false;
            // Triggers are separate objects and would stay behind at the old pose.
            syncTriggersOf(b);
        }
    }
}

void WorldImpl::syncStatics() {
    for (auto& rec : colliders) {
        ColliderRecord& c = *rec;
        if (!c.collider || !c.object || c.body) continue;
        const Transform& t = c.collider->transform();
        // Most static colliders never move: their chain is unchanged, and their pose is not
        // worked out again. A changed chain still moves the object only if the pose changed.
        const std::uint64_t stamp = t.chainStamp();
        if (stamp == c.lastStamp) continue;
        c.lastStamp = stamp;
        const glm::vec3 pos = t.position();
        const glm::quat rot = t.rotation();
        if (pos == c.lastPos && rot == c.lastRot) continue;
        c.lastPos = pos;
        c.lastRot = rot;
        c.object->setWorldTransform(colliderPose(*c.collider));
        world.updateSingleAabb(c.object.get());
    }
}

void WorldImpl::syncTriggersOf(const BodyRecord& b) {
    for (ColliderRecord* c : b.triggers)
        if (c->object) c->object->setWorldTransform(b.body->getWorldTransform() * c->local);
}

// --- joints --------------------------------------------------------------------------------------

void WorldImpl::removeConstraint(JointRecord& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    // The joint's frames are kept, so connecting again to the same body uses the old pivot instead
    // of wherever the bodies stand by then.
    j.bodyA = j.bodyB = 0;
}

void WorldImpl::pruneJoints() {
    // Constraints go before the bodies they hold can leave the world.
    for (auto& j : joints) {
        if (!j->joint) {
            removeConstraint(*j);
            continue;
        }
        if (!j->constraint) continue;
        // A missing id means the record was deleted; a null rigidbody means it is about to be.
        // Either way the constraint goes.
        const BodyRecord* a = bodyById(j->bodyA);
        const BodyRecord* b = bodyById(j->bodyB);
        if (!a || !b || !a->rigidbody || !b->rigidbody) removeConstraint(*j);
    }
    // After this each remaining entry has its component, which connectJoints relies on.
    std::erase_if(joints, [](const std::unique_ptr<JointRecord>& j) { return !j->joint; });
}

void WorldImpl::connectJoints() {
    for (auto& rec : joints) {
        JointRecord& j = *rec;
        const BallJoint& joint = *j.joint;
        Rigidbody* own = nullptr;
        for (Rigidbody* rb : joint.gameObject().getComponents<Rigidbody>())
            if (rb->record_) own = rb;
        Rigidbody* other = joint.connectedBody.get();
        BodyRecord* a = own ? own->record_ : nullptr;
        BodyRecord* b = other ? other->record_ : nullptr;
        // A constraint needs two different bodies in the world. The entry stays, so the joint
        // connects in a later flush once both are there.
        if (!a || !b || a == b || !a->inWorld || !b->inWorld) {
            removeConstraint(j);
            continue;
        }
        // A new target makes the stored frames meaningless, so they are measured again from where
        // the bodies stand now.
        if (!(j.target == RefBase(other))) {
            j.framesValid = false;
            j.target.assign(other);
        }
        if (j.constraint && (j.bodyA != a->id || j.bodyB != b->id)) removeConstraint(j);
        if (j.constraint) continue;

        const Transform& ta = own->transform();
        const Transform& tb = other->transform();
        const btTransform objectA = toBt(ta.position(), ta.rotation());
        const btTransform objectB = toBt(tb.position(), tb.rotation());
        if (!j.framesValid) {
            // Join the bodies where they stand: the pivot, in each object's frame.
            j.frameA = btTransform(btQuaternion::getIdentity(), toBt(joint.anchor * ta.lossyScale()));
            // The same pivot seen from the other object. Unrotated, with A at z = 0, an anchor at
            // z = -2 and B at z = -5, the pivot lies at z = 3 in B's frame.
            j.frameB = objectB.inverse() * objectA * j.frameA;
            j.framesValid = true;
        }
        // Bullet measures from the centre of mass: a pivot at (0, 0, -2) with the centre at (0,
        // 0.5, 0) becomes (0, -0.5, -2).
        const btTransform frameA = btTransform(btQuaternion::getIdentity(), toBt(-a->com)) * j.frameA;
        const btTransform frameB = btTransform(btQuaternion::getIdentity(), toBt(-b->com)) * j.frameB;
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA, frameB, RO_YXZ);
        // Equal limits of zero lock the three linear axes, so the pivots stay together and only
        // rotation is left.
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        const float limits[3] = {std::min(joint.xLimit, kMaxXLimitDegrees), joint.yLimit, joint.zLimit};
        for (int axis = 0; axis < 3; ++axis) {
            // A negative limit counts as 0, which locks the axis. A limit of 30 gives about ±0.524
            // rad, and 180 or more frees the axis.
            const float deg = std::max(limits[axis], 0.0f);
            if (deg >= 180.0f) {
                c->setLimit(axis + 3, 1.0f, -1.0f);  // lower above upper: free
            } else {
                const float rad = glm::radians(deg);
                // Bullet numbers the angular axes 3 to 5, after the linear ones.
                c->setLimit(axis + 3, -rad, rad);
            }
        }
        // The second argument switches off collision between the joined bodies, hence the
        // negation.
        world.addConstraint(c.get(), !joint.enableCollision);
        j.bodyA = a->id;
        j.bodyB = b->id;
        j.constraint = std::move(c);
    }
}

// --- actions ---------------------------------------------------------------------------------------

void WorldImpl::syncActions() {
    for (ActionBinding& a : actions_) {
        Rigidbody* rb = a.rigidbody.get();
        BodyRecord* rec = rb ? rb->record_ : nullptr;
        // Stays 0 when the body is gone, unregistered or not in the world, which below means
        // detach and wait.
        const std::uint64_t want = rec && rec->inWorld ? rec->id : 0;
        // Ids are compared, so a body that was removed and registered again counts as new and the
        // action is attached afresh.
        if (a.attachedTo == want) continue;
        if (a.attachedTo) a.action->detach(world);
        a.attachedTo = 0;
        if (want) {
            a.action->attach(world, *rec->body);
            a.attachedTo = want;
        }
    }
}

void WorldImpl::detachActionsOf(const BodyRecord& b) {
    for (ActionBinding& a : actions_)
        if (a.attachedTo == b.id) {
            a.action->detach(world);
            // Only the attachment ends; the binding stays, so syncActions can attach the action
            // again when its body returns.
            a.attachedTo = 0;
        }
}

}  // namespace eng::physics_detail

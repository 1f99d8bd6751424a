/*
 * Simulates the wheels of one body with Bullet's ray vehicle. WheelRays stores wheels, springs and
 * controls in its Impl and binds that as an action to a Rigidbody; the physics world calls attach,
 * which builds the raycaster and vehicle, and detach, which drops them. Controls set while
 * detached are kept and applied at the next attach. The ignore list and the hold flag are shared
 * by reference, so changes to them reach a running vehicle without a rebuild.
 */
#include "engine/physics/wheel_rays.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_access.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>

namespace eng {

namespace {

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Brakes are handed to the solver as an impulse per step.
float fixedStepSeconds() { return static_cast<float>(ticksToSeconds(Engine::kFixedStep)); }

// The suspension may push as hard as it needs: the body's weight is never the limit.
constexpr float kMaxSuspensionForce = 1.0e7f;

/// Suspension rays that see only solid ground: not triggers, not the body itself, not the
/// bodies coupled to it.
class Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& world, const btRigidBody& self, const std::vector<const btRigidBody*>& ignored)
        : world_(world), self_(self), ignored_(ignored) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const Raycaster& r)
                : ClosestRayResultCallback(a, b), owner(r) {}
            // The base test is left out on purpose of the groups: a ray has Bullet's default group
            // 1, which is not in the mask static colliders get in world_impl.cpp (4 | 8 = 12), so
            // the base test would skip the ground.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Triggers carry the no-contact-response flag, which is how they are told from
                // solid ground.
                if (o == &owner.self_ || !o->hasContactResponse()) return false;
                return std::find(owner.ignored_.begin(), owner.ignored_.end(), o) == owner.ignored_.end();
            }
            const Raycaster& owner;
        } cb(from, to, *this);
        world_.rayTest(from, to, cb);
        // Null tells the vehicle that the wheel is in the air; the result is filled only on a hit.
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btRigidBody& self_;
    // Refers to the list in Impl, which setIgnored assigns in place, so a new list counts from the
    // next ray on.
    const std::vector<const btRigidBody*>& ignored_;
};

/// The library's ray vehicle, plus the hold of a parked one: its brakes alone let a coupled
/// rig creep, since each vehicle's friction cancels only part of what the joint passes on.
class RayVehicle final : public btRaycastVehicle {
public:
    RayVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster,
               const bool& hold)
        : btRaycastVehicle(tuning, chassis, raycaster), hold_(hold) {}

    void updateAction(btCollisionWorld* world, btScalar dt) override {
        // Runs first, so the rays, springs and contact flags are up to date before the hold looks
        // at them.
        btRaycastVehicle::updateAction(world, dt);
        if (!hold_) return;
        // One wheel in the air is enough to let go of the body for this step.
        for (int i = 0; i < getNumWheels(); ++i)
            if (!getWheelInfo(i).m_raycastInfo.m_isInContact) return;
        btRigidBody& body = *getRigidBody();
        const btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
        const btVector3 v = body.getLinearVelocity();
        // Keeps only the part along the body's up axis, so the springs still work. With up (0, 1,
        // 0), a velocity of (3, -0.5, 1) becomes (0, -0.5, 0).
        body.setLinearVelocity(up * v.dot(up));
        const btVector3 w = body.getAngularVelocity();
        // The reverse for rotation: turning about up is removed, pitch and roll stay. A spin of
        // (0.1, 2, 0) becomes (0.1, 0, 0).
        body.setAngularVelocity(w - up * w.dot(up));
    }

private:
    // A reference to the flag in Impl, so setHold works by a plain write.
    const bool& hold_;
};

}  // namespace

/// The rays as an action on the body: built when the world attaches it, gone when detached.
class WheelRays::Impl final : public physics_access::BodyAction {
public:
    void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void detach(btDiscreteDynamicsWorld& world) override;

    std::vector<WheelDef> wheels;
    SuspensionDef suspension;
    glm::vec3 com{0.0f};
    std::vector<const btRigidBody*> ignored;
    // Declared before the vehicle and so destroyed after it, because the vehicle keeps a raw
    // pointer to it.
    std::unique_ptr<Raycaster> raycaster;
    std::unique_ptr<RayVehicle> vehicle;
    btRigidBody* body = nullptr;
    // The last values given, kept so that attach can hand them to a newly built vehicle.
    float steering = 0.0f, drive = 0.0f, brake = 0.0f;
    bool hold = false;

    void applySteering();
    void applyDrive();
    void applyBrake();
};

// Called by the world once the body is simulated. Everything is built anew from the stored
// settings, so nothing carries over from an earlier body except the controls.
void WheelRays::Impl::attach(btDiscreteDynamicsWorld& world, btRigidBody& b) {
    body = &b;
    raycaster = std::make_unique<Raycaster>(world, b, ignored);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspension.stiffness;
    tuning.m_suspensionCompression = suspension.compression;
    tuning.m_suspensionDamping = suspension.rebound;
    // Bullet takes the travel in centimetres: 0.25 m becomes 25.
    tuning.m_maxSuspensionTravelCm = suspension.travel * 100.0f;
    tuning.m_frictionSlip = suspension.grip;
    tuning.m_maxSuspensionForce = kMaxSuspensionForce;
    vehicle = std::make_unique<RayVehicle>(tuning, &b, raycaster.get(), hold);
    vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's transforms
    for (const WheelDef& w : wheels) {
        // The body's origin in Bullet is its centre of mass, so the mount is moved from the
        // object's frame to that one. A mount at y = 0.2 with the centre at y = 0.5 ends up at y =
        // -0.3.
        btWheelInfo& info = vehicle->addWheel(toBt(w.mount - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              suspension.restLength, w.radius, tuning, w.steered);
        info.m_rollInfluence = suspension.rollInfluence;
    }
    world.addAction(vehicle.get());
    // A new vehicle starts with its controls at zero, so the stored ones are applied now.
    applySteering();
    applyDrive();
    applyBrake();
}

void WheelRays::Impl::detach(btDiscreteDynamicsWorld& world) {
    // The world must let go of the vehicle before it is freed, and the vehicle goes before the
    // raycaster it points to.
    if (vehicle) world.removeAction(vehicle.get());
    vehicle.reset();
    raycaster.reset();
    body = nullptr;
}

void WheelRays::Impl::applySteering() {
    if (!vehicle) return;
    // Vehicle wheel i is wheels[i], since attach adds them in that order.
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
        vehicle->setSteeringValue(wheels[static_cast<size_t>(i)].steered ? steering : 0.0f, i);
}

void WheelRays::Impl::applyDrive() {
    if (!vehicle) return;
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
        vehicle->applyEngineForce(wheels[static_cast<size_t>(i)].driven ? drive : 0.0f, i);
}

void WheelRays::Impl::applyBrake() {
    if (!vehicle) return;
    // A negative brake counts as none. If a step were 0.02 s, 3000 N would become 60 N·s.
    for (int i = 0; i < vehicle->getNumWheels(); ++i)
        vehicle->setBrake(std::max(brake, 0.0f) * fixedStepSeconds(), i);
}

WheelRays::WheelRays() : impl_(std::make_unique<Impl>()) {}

// The world's binding points at the Impl, so it has to be gone before the Impl is freed.
WheelRays::~WheelRays() { unbind(); }

void WheelRays::configure(std::vector<WheelDef> wheels, const SuspensionDef& suspension) {
    impl_->wheels = std::move(wheels);
    impl_->suspension = suspension;
}

void WheelRays::bind(Rigidbody& body) {
    // Stored before binding, because attach needs it to place the mounts.
    impl_->com = physics_access::centerOfMassUsed(body);
    physics_access::bindAction(body, *impl_);
    bound_ = true;
}

void WheelRays::unbind() {
    if (bound_) physics_access::unbindAction(*impl_);
    bound_ = false;
}

bool WheelRays::attached() const { return impl_->vehicle != nullptr; }

void WheelRays::setIgnored(const std::vector<const Rigidbody*>& bodies) {
    std::vector<const btRigidBody*> simulated;
    // Null entries and bodies without a Bullet body are dropped. The list is a snapshot, so a body
    // that enters the world later needs another call.
    for (const Rigidbody* rb : bodies)
        if (const btRigidBody* b = rb ? physics_access::bulletBody(*rb) : nullptr) simulated.push_back(b);
    impl_->ignored = std::move(simulated);
}

size_t WheelRays::count() const { return impl_->wheels.size(); }

// There is no range check: i must be below count().
const WheelDef& WheelRays::def(size_t i) const { return impl_->wheels[i]; }

void WheelRays::setSteering(float radians) {
    impl_->steering = radians;
    impl_->applySteering();
}

void WheelRays::setDrive(float newtonsPerWheel) {
    impl_->drive = newtonsPerWheel;
    impl_->applyDrive();
}

void WheelRays::setBrake(float newtonsPerWheel) {
    impl_->brake = newtonsPerWheel;
    impl_->applyBrake();
}

void WheelRays::setHold(bool hold) { impl_->hold = hold; }

int WheelRays::wheelsOnGround() const {
    const RayVehicle* v = impl_->vehicle.get();
    if (!v) return 0;
    int n = 0;
    for (int i = 0; i < v->getNumWheels(); ++i) n += v->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

bool WheelRays::wheelPose(size_t i, glm::vec3& position, glm::quat& rotation) const {
    const RayVehicle* v = impl_->vehicle.get();
    // On false, position and rotation are left as the caller had them.
    if (!v || i >= static_cast<size_t>(v->getNumWheels())) return false;
    // The pose the last step computed; recomputing it here would clear the contact flags.
    const btTransform& t = v->getWheelTransformWS(static_cast<int>(i));
    const btQuaternion q = t.getRotation();
    position = toGlm(t.getOrigin());
    // glm's constructor takes w first, while Bullet stores it last.
    rotation = glm::quat(q.w(), q.x(), q.y(), q.z());
    return true;
}

float WheelRays::drivenWheelSpeed() const {
    const btRigidBody* b = impl_->body;
    if (!b) return 0.0f;
    const btVector3 forward = b->getWorldTransform().getBasis().getColumn(2);
    // Signed: with forward (0, 0, 1), a velocity of (3, 0, -2) gives -2, and sideways sliding does
    // not count.
    return b->getLinearVelocity().dot(forward);
}

}  // namespace eng

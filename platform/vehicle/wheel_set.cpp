/*
 * Runs a vehicle's wheels as suspension rays through Bullet's btRaycastVehicle. configure stores
 * the layout, attach builds the raycaster and vehicle from it and adds the vehicle to the world as
 * an action, and detach undoes that. In each physics step the action casts the wheel rays through
 * Raycaster, applies suspension and friction, and then the hold. Steering, drive and brake are
 * remembered in members, so they may be set before attaching. The ignore list and the hold flag
 * are read by reference, so a change to them counts from the next step.
 */
#include "platform/vehicle/wheel_set.h"

#include "engine/core/engine.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>

namespace vehicle_detail {

namespace {

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Brakes are handed to the solver as an impulse per step.
float fixedStepSeconds() { return static_cast<float>(eng::ticksToSeconds(eng::Engine::kFixedStep)); }

// The suspension may push as hard as it needs: the body's weight is never the limit.
constexpr float kMaxSuspensionForce = 1.0e7f;

}  // namespace

/// Suspension rays that see only solid ground: not triggers, not the body itself, not the
/// bodies coupled to it.
class WheelSet::Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& world, const btRigidBody& self, const std::vector<const btRigidBody*>& ignored)
        : world_(world), self_(self), ignored_(ignored) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const Raycaster& r) : ClosestRayResultCallback(a, b), owner(r) {}
            // Replaces the library's own group and mask test, so collision filters have no say in
            // what a wheel can stand on.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == &owner.self_ || !o->hasContactResponse()) return false;
                return std::find(owner.ignored_.begin(), owner.ignored_.end(), o) == owner.ignored_.end();
            }
            const Raycaster& owner;
        } cb(from, to, *this);
        world_.rayTest(from, to, cb);
        // Null tells the library that this wheel hangs in the air.
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btRigidBody& self_;
    const std::vector<const btRigidBody*>& ignored_;
};

/// The library's ray vehicle, plus the hold of a parked one: its brakes alone let a coupled
/// rig creep, since each vehicle's friction cancels only part of what the joint passes on.
class WheelSet::Vehicle final : public btRaycastVehicle {
public:
    Vehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster, const bool& hold)
        : btRaycastVehicle(tuning, chassis, raycaster), hold_(hold) {}

    void updateAction(btCollisionWorld* world, btScalar dt) override {
        // The hold comes after the library's step, so it also removes what the suspension and
        // friction impulses of this step added.
        btRaycastVehicle::updateAction(world, dt);
        if (!hold_) return;
        // One wheel off the ground lifts the hold, so a tipping or falling vehicle moves freely.
        for (int i = 0; i < getNumWheels(); ++i)
            if (!getWheelInfo(i).m_raycastInfo.m_isInContact) return;
        btRigidBody& body = *getRigidBody();
        const btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
        const btVector3 v = body.getLinearVelocity();
        // Keeps only the motion along the body's up axis, so the springs can still settle. On
        // level ground (0.3, -0.1, 0.2) becomes (0, -0.1, 0).
        body.setLinearVelocity(up * v.dot(up));
        const btVector3 w = body.getAngularVelocity();
        // The reverse for rotation: yaw is removed, while pitch and roll stay for the suspension
        // to damp.
        body.setAngularVelocity(w - up * w.dot(up));
    }

private:
    const bool& hold_;
};

WheelSet::WheelSet() = default;

WheelSet::~WheelSet() = default;

// Takes effect at the next attach. While attached, the wheel count must stay the same, because the
// setters index this list by the vehicle's wheel numbers.
void WheelSet::configure(std::vector<WheelDef> wheels, const SuspensionDef& suspension, const glm::vec3& centerOfMass) {
    wheels_ = std::move(wheels);
    suspension_ = suspension;
    com_ = centerOfMass;
}

void WheelSet::setIgnored(std::vector<const btRigidBody*> bodies) { ignored_ = std::move(bodies); }

// Needs a detach before it is called again, since the world holds a bare pointer to the vehicle.
void WheelSet::attach(btDiscreteDynamicsWorld& world, btRigidBody& body) {
    body_ = &body;
    raycaster_ = std::make_unique<Raycaster>(world, body, ignored_);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspension_.stiffness;
    tuning.m_suspensionCompression = suspension_.compression;
    // The library's damping value acts while the spring extends; the compression value above acts
    // while it shortens.
    tuning.m_suspensionDamping = suspension_.rebound;
    tuning.m_maxSuspensionTravelCm = suspension_.travel * 100.0f;
    tuning.m_frictionSlip = suspension_.grip;
    tuning.m_maxSuspensionForce = kMaxSuspensionForce;
    vehicle_ = std::make_unique<Vehicle>(tuning, &body, raycaster_.get(), hold_);
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's transforms
    for (const WheelDef& w : wheels_) {
        // Bullet places the body's origin at its centre of mass, so mounts are shifted to match: a
        // mount at height 0.86 with the centre at 0.5 becomes 0.36.
        btWheelInfo& info = vehicle_->addWheel(toBt(w.mount - com_), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               suspension_.restLength, w.radius, tuning, w.steered);
        info.m_rollInfluence = suspension_.rollInfluence;
    }
    world.addAction(vehicle_.get());
    // Replays the remembered commands, which had no wheels to act on until now.
    setSteering(steering_);
    setDrive(drive_);
    setBrake(brake_);
}

void WheelSet::detach(btDiscreteDynamicsWorld& world) {
    // The action leaves the world before it is destroyed, and the vehicle goes before the
    // raycaster it points to.
    if (vehicle_) world.removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    body_ = nullptr;
}

void WheelSet::setSteering(float radians) {
    steering_ = radians;
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->setSteeringValue(wheels_[static_cast<size_t>(i)].steered ? radians : 0.0f, i);
}

void WheelSet::setDrive(float newtonsPerWheel) {
    drive_ = newtonsPerWheel;
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->applyEngineForce(wheels_[static_cast<size_t>(i)].driven ? newtonsPerWheel : 0.0f, i);
}

void WheelSet::setBrake(float newtonsPerWheel) {
    brake_ = newtonsPerWheel;
    if (!vehicle_) return;
    // Force times step gives the impulse: 6000 N over a 0.02 s step is 120 N·s. Negative requests
    // count as no brake.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->setBrake(std::max(newtonsPerWheel, 0.0f) * fixedStepSeconds(), i);
}

int WheelSet::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

bool WheelSet::wheelPose(size_t i, glm::vec3& position, glm::quat& rotation) const {
    // On false the outputs are left untouched.
    if (!vehicle_ || i >= static_cast<size_t>(vehicle_->getNumWheels())) return false;
    // The pose the last step computed; recomputing it here would clear the contact flags.
    const btTransform& t = vehicle_->getWheelTransformWS(static_cast<int>(i));
    const btQuaternion q = t.getRotation();
    position = toGlm(t.getOrigin());
    // glm's constructor takes w first, whereas Bullet's order is x, y, z, w.
    rotation = glm::quat(q.w(), q.x(), q.y(), q.z());
    return true;
}

// Measures the body's velocity along its own z axis, not the wheels' rotation, so wheelspin does
// not show; it is negative when rolling backwards.
float WheelSet::drivenWheelSpeed() const {
    if (!body_) return 0.0f;
    const btVector3 forward = body_->getWorldTransform().getBasis().getColumn(2);
    return body_->getLinearVelocity().dot(forward);
}

}  // namespace vehicle_detail

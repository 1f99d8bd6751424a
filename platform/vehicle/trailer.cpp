#include "platform/vehicle/trailer.h"

#include "engine/physics/ball_joint.h"
#include "engine/physics/bullet_access.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_set.h"

#include <algorithm>

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.012f;
constexpr float kHoldBrake = 0.8f;

}  // namespace

Trailer::Trailer() : wheels_(std::make_unique<vehicle_detail::WheelSet>()) {}

Trailer::~Trailer() {
    if (bound_) eng::physics_access::unbindAction(*wheels_);
}

void Trailer::reflect(eng::Fields& f) {
    f.field("kingpin", kingpin)
        .field("axles", axles)
        .field("trackWidth", trackWidth)
        .field("wheelRadius", wheelRadius)
        .field("wheelMountHeight", wheelMountHeight)
        .field("wheelModels", wheelModels)
        .field("brakeForce", brakeForce)
        .field("pitchLimit", pitchLimit)
        .field("rollLimit", rollLimit);
}

void Trailer::OnEnable() {
    eng::Rigidbody* rb = getComponent<eng::Rigidbody>();
    body_ = rb;
    if (!rb) return;
    std::vector<vehicle_detail::WheelDef> defs;
    for (const float z : axles)
        for (const float side : {-0.5f, 0.5f}) {
            vehicle_detail::WheelDef w;
            w.mount = {side * trackWidth, wheelMountHeight, z};
            w.radius = wheelRadius;
            defs.push_back(w);
        }
    wheels_->configure(std::move(defs), vehicle_detail::SuspensionDef{}, eng::physics_access::centerOfMassUsed(*rb));
    eng::physics_access::bindAction(*rb, *wheels_);
    bound_ = true;
}

void Trailer::OnDisable() {
    if (bound_) eng::physics_access::unbindAction(*wheels_);
    bound_ = false;
}

void Trailer::Start() {
    if (!coupled()) park();
}

eng::BallJoint* Trailer::joint() const { return getComponent<eng::BallJoint>(); }

VehicleController* Trailer::truck() const {
    const eng::BallJoint* j = joint();
    if (!j || !j->isActiveAndEnabled()) return nullptr;
    const eng::Rigidbody* rb = j->connectedBody.get();
    return rb ? rb->gameObject().getComponent<VehicleController>() : nullptr;
}

void Trailer::couple(VehicleController& truck) {
    eng::BallJoint* j = joint();
    if (!j) j = &gameObject().addComponent<eng::BallJoint>();
    // Switched off and on, so the joint takes the bodies where they stand now.
    j->setEnabled(false);
    j->connectedBody = truck.getComponent<eng::Rigidbody>();
    j->anchor = kingpin;
    j->xLimit = pitchLimit;
    j->yLimit = 180.0f;
    j->zLimit = rollLimit;
    j->enableCollision = false;
    j->setEnabled(true);
}

void Trailer::uncouple() {
    if (eng::BallJoint* j = joint()) j->setEnabled(false);
    park();
}

void Trailer::park() {
    if (eng::Rigidbody* rb = body_.get()) rb->setKinematic(true);
}

void Trailer::FixedUpdate() {
    eng::Rigidbody* rb = body_.get();
    VehicleController* t = truck();
    if (!rb || !t) return;
    t->trailer_ = this;
    // Air brakes: the trailer brakes as hard as its truck, and holds when the truck holds.
    const float weight = std::max(rb->mass, 0.0f) * kGravity;
    float total = t->appliedBrake() * brakeForce + weight * kRollingResistance;
    if (t->holding()) total = std::max(total, weight * kHoldBrake);
    wheels_->setHold(t->holding());
    const size_t n = wheels_->count();
    wheels_->setBrake(n > 0 ? total / static_cast<float>(n) : 0.0f);

    std::vector<const btRigidBody*> ignored;
    if (const eng::Rigidbody* truckBody = t->getComponent<eng::Rigidbody>())
        if (const btRigidBody* b = eng::physics_access::bulletBody(*truckBody)) ignored.push_back(b);
    wheels_->setIgnored(std::move(ignored));
}

void Trailer::LateUpdate() {
    for (size_t i = 0; i < wheelModels.size(); ++i) {
        eng::GameObject* model = wheelModels[i].get();
        glm::vec3 p;
        glm::quat q;
        if (model && wheels_->wheelPose(i, p, q)) model->transform().setPositionAndRotation(p, q);
    }
}

/*
 * Hangs a trailer on a truck's body by a ball joint and brakes its wheels along with the truck.
 * The joint itself is the record of being coupled: an enabled joint with a connected body means
 * coupled. OnEnable sets up the wheels and the body reference that the later steps rely on. The
 * truck then reports its braking through followTruck, FixedUpdate spreads that over the wheels,
 * and LateUpdate moves the wheel models to match.
 */
#include "platform/vehicle/trailer.h"

#include "engine/physics/ball_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_rays.h"
#include "platform/vehicle/vehicle_constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vehicle_constants;

Trailer::Trailer() : wheels_(std::make_unique<eng::WheelRays>()) {}

Trailer::~Trailer() = default;

void Trailer::reflect(eng::Fields& f) {
    f.field("kingpin", kingpin)
        .field("axles", axles)
        .field("trackWidth", trackWidth)
        .field("wheelRadius", wheelRadius)
        .field("wheelMountHeight", wheelMountHeight)
        .field("wheelModels", wheelModels)
        .field("brakeForce", brakeForce)
        .field("pitchLimit", pitchLimit)
        .field("rollLimit", rollLimit)
        .field("jackknifeLimit", jackknifeLimit);
}

void Trailer::OnEnable() {
    eng::Rigidbody* rb = getComponent<eng::Rigidbody>();
    body_ = rb;
    if (!rb) return;
    std::vector<eng::WheelDef> defs;
    // The order sets the wheel index that LateUpdate uses for wheelModels: with the default axles,
    // 0 and 1 are at z -7.6, x -1.025 and 1.025, and 2 and 3 are at z -8.9.
    for (const float z : axles)
        for (const float side : {-0.5f, 0.5f}) {
            eng::WheelDef w;
            w.mount = {side * trackWidth, wheelMountHeight, z};
            w.radius = wheelRadius;
            defs.push_back(w);
        }
    wheels_->configure(std::move(defs), eng::SuspensionDef{});
    wheels_->bind(*rb);
}

void Trailer::OnDisable() { wheels_->unbind(); }

void Trailer::Start() {
    if (!coupled()) park();
}

eng::BallJoint* Trailer::joint() const { return getComponent<eng::BallJoint>(); }

eng::Rigidbody* Trailer::coupledBody() const {
    const eng::BallJoint* j = joint();
    if (!j || !j->isActiveAndEnabled()) return nullptr;
    return j->connectedBody.get();
}

float Trailer::hitchAngle() const {
    const eng::Rigidbody* truckBody = coupledBody();
    if (!truckBody) return 0.0f;
    const glm::vec3 own = transform().forward();
    const glm::vec3 truck = truckBody->transform().forward();
    // Headings on the ground plane, so pitch over a crest does not read as a swing.
    const float truckYaw = std::atan2(truck.x, truck.z);
    const float ownYaw = std::atan2(own.x, own.z);
    // Each yaw lies within half a turn of zero, so the difference can reach a full turn and is
    // folded back: 170 against -170 degrees gives 340, which becomes -20.
    float d = ownYaw - truckYaw;
    constexpr float kPi = std::numbers::pi_v<float>;
    while (d > kPi) d -= 2.0f * kPi;
    while (d < -kPi) d += 2.0f * kPi;
    return glm::degrees(d);
}

void Trailer::couple(eng::Rigidbody& truckBody) {
    eng::BallJoint* j = joint();
    // uncouple() only disables the joint, so a later coupling finds it here and reuses it.
    if (!j) j = &gameObject().addComponent<eng::BallJoint>();
    // Switched off and on, so the joint takes the bodies where they stand now.
    j->setEnabled(false);
    j->connectedBody = &truckBody;
    j->anchor = kingpin;
    j->xLimit = pitchLimit;
    j->yLimit = jackknifeLimit;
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

void Trailer::followTruck(float appliedBrake, bool holding) {
    // Until this first call FixedUpdate returns early and sets no brake.
    told_ = true;
    truckBrake_ = appliedBrake;
    truckHolding_ = holding;
}

void Trailer::FixedUpdate() {
    eng::Rigidbody* rb = body_.get();
    eng::Rigidbody* truckBody = coupledBody();
    if (!rb || !truckBody || !told_) return;
    // Air brakes: the trailer brakes as hard as its truck, and holds when the truck holds.
    const float weight = std::max(rb->mass, 0.0f) * kGravity;
    // Rolling resistance is added even with the brake released, so a coasting trailer still slows.
    float total = truckBrake_ * brakeForce + weight * kRollingResistance;
    // Holding sets a floor under the force and does not add to it.
    if (truckHolding_) total = std::max(total, weight * kHoldBrake);
    wheels_->setHold(truckHolding_);
    const size_t n = wheels_->count();
    // The force is split evenly: at full brake 45000 N over four wheels is 11250 N each, plus
    // rolling resistance. With no axles the check avoids a division by zero.
    wheels_->setBrake(n > 0 ? total / static_cast<float>(n) : 0.0f);

    // Passed again in each coupled step, so it names the truck now on the joint.
    wheels_->setIgnored({truckBody});
}

void Trailer::LateUpdate() {
    for (size_t i = 0; i < wheelModels.size(); ++i) {
        eng::GameObject* model = wheelModels[i].get();
        glm::vec3 p;
        glm::quat q;
        // The pose is used only when wheelPose succeeds, as p and q have no values of their own
        // before it.
        if (model && wheels_->wheelPose(i, p, q)) model->transform().setPositionAndRotation(p, q);
    }
}

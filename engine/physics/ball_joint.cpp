/*
 * Exposes the joint's settings as fields and registers the joint with the physics world while it
 * is enabled.
 */
#include "engine/physics/ball_joint.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace eng {

void BallJoint::reflect(Fields& f) {
    f.field("connectedBody", connectedBody)
        .field("anchor", anchor)
        .field("xLimit", xLimit)
        .field("yLimit", yLimit)
        .field("zLimit", zLimit)
        .field("enableCollision", enableCollision);
}

void BallJoint::OnEnable() { physics_detail::currentWorld().addJoint(*this); }

void BallJoint::OnDisable() {
    // record_ starts null, so a joint that was never added skips the world lookup.
    if (record_) physics_detail::currentWorld().removeJoint(*this);
}

void BallJoint::OnDestroy() {
    if (record_) physics_detail::currentWorld().removeJoint(*this);
}

// A record alone is not enough; its constraint must exist too.
bool BallJoint::isConnected() const { return record_ && record_->constraint; }

}  // namespace eng

/*
 * Turns its object in LateUpdate so that its +Z axis points at the target plus offset.
 */
#include "game/level/look_at_target.h"

#include "engine/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

glm::quat LookAtTarget::lookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Points that nearly coincide give no direction, so the result is the identity rotation.
    if (flat < 1e-5f && std::abs(d.y) < 1e-5f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Objects face their +Z axis: yaw about Y, then pitch down towards a lower target.
    const float yaw = std::atan2(d.x, d.z);
    // A target 1 m ahead and 1 m lower gives atan2(-1, 1) = -45 degrees, negated to +45, which
    // tips +Z downwards.
    const float pitch = -std::atan2(d.y, flat);
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

void LookAtTarget::LateUpdate() {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target->transform().position() + offset;
    transform().setRotation(lookRotation(from, to));
}

void LookAtTarget::reflect(eng::Fields& f) {
    f.field("target", target);
    f.field("offset", offset);
}

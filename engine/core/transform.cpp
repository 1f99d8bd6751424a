/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain. World setters convert their argument into the parent's space and
 * pass it to the local setters, which are where the version counter rises. Nothing is cached here,
 * so each world read costs a walk to the root; chainStamp condenses the chain's versions into one
 * number.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace eng {

glm::quat eulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Yaw about Y, then pitch about X, then roll about Z, composed as Y * X * Z.
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 quatToEulerDegrees(const glm::quat& q) {
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    // Brings an angle into 0 up to 360: -90 becomes 270, and 359.9996 becomes 0, so rounding noise
    // just below a full turn does not show as 360.
    auto wrap = [](float deg) {
        float d = std::fmod(deg, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    // The extraction fills yaw first, but the result is ordered x, y, z.
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

const Transform* Transform::parentTransform() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

std::uint64_t Transform::chainStamp() const {
    // Each transform's address and version, from this one up to the root, mixed a word at a
    // time (a multiplicative hash: cheap, and any change up the chain changes the result).
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ull;
    std::uint64_t h = 0;
    // Addresses are mixed in as well as versions, so moving to another parent changes the stamp
    // even if no local value did.
    for (const Transform* t = this; t; t = t->parentTransform()) {
        h = (h ^ reinterpret_cast<std::uintptr_t>(t)) * kMix;
        h = (h ^ t->version_) * kMix;
    }
    return h;
}

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position (1, 0,
// 0), the point (1, 0, 0) lands at (3, 0, 0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

glm::mat4 Transform::localToWorld() const {
    const Transform* p = parentTransform();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::localEulerAngles() const { return quatToEulerDegrees(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++version_;
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Kept at unit length, so rounding does not build up over repeated turns.
    localRotation_ = glm::normalize(q);
    ++version_;
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(eulerDegreesToQuat(degrees));
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++version_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parentTransform();
    // Only the parent's matrix applies, since an object's own rotation and scale do not move its
    // origin.
    return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return quatToEulerDegrees(rotation()); }

// Multiplies scales axis by axis up the chain, leaving rotations out: 2 under a parent of 3 gives
// 6.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    const Transform* parent = parentTransform();
    // The parent's matrix must be invertible, so no scale up the chain may be zero on any axis.
    setLocalPosition(parent ? glm::vec3(glm::inverse(parent->localToWorld()) * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* parent = parentTransform();
    // Undoes the parent's rotation, so that rotation() multiplies it back in and returns q.
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerDegreesToQuat(degrees)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::rotate(const glm::vec3& localAxis, float degrees) {
    // Multiplying on the right turns about the object's own axis, not the parent's. The axis may
    // have any length except zero.
    setLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis)));
}

// The delta is in world space, whatever way the object faces.
void Transform::translate(const glm::vec3& delta) { setPosition(position() + delta); }

// Built from rotation alone, so the direction keeps unit length under any scale.
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    // Like setPosition, needs an invertible matrix, here including this object's own scale.
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace eng

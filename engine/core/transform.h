#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with world-space
// accessors computed through the parent chain. Units: metres and degrees.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    /// Local rotation as Euler angles in degrees (x pitch, y yaw, z roll).
    glm::vec3 localEulerAngles() const;

    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalEulerAngles(const glm::vec3& degrees);
    void setLocalScale(const glm::vec3& s);

    /// World-space position, rotation and (approximate, lossy) scale.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    /// Sets world position and rotation together.
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    /// Rotates about an axis given in local space by `degrees`.
    void rotate(const glm::vec3& localAxis, float degrees);
    /// Moves by `delta` in world space.
    void translate(const glm::vec3& delta);

    glm::vec3 forward() const;  ///< world +Z of this object
    glm::vec3 right() const;    ///< world +X
    glm::vec3 up() const;       ///< world +Y

    /// Local-to-world matrix.
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    /// Increases on every write to this transform (not its parents).
    unsigned version() const { return version_; }
    /// A digest of this transform's and every ancestor's version and of the chain of parents
    /// itself: it changes whenever the world pose may have changed (a write anywhere up the
    /// chain, or a new parent). Walking the chain is much cheaper than computing the world
    /// pose, so a cache of world poses (the physics world's static colliders) checks it first.
    std::uint64_t chainStamp() const;

private:
    glm::mat4 localMatrix() const;
    const Transform* parentTransform() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    unsigned version_ = 0;
};

/// Converts Euler angles in degrees to a rotation (applied Z, then X, then Y, as is usual in games).
glm::quat eulerDegreesToQuat(const glm::vec3& degrees);
/// Converts a rotation back to Euler degrees in [0, 360).
glm::vec3 quatToEulerDegrees(const glm::quat& q);

}  // namespace eng

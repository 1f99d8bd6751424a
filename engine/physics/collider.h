#pragma once
// Colliders: box, sphere, capsule and triangle mesh. A collider belongs to the nearest
// rigid body on its object or an ancestor; without one it is static. Shape fields are
// read when the collider enters the world (enable or activation): to change a shape at
// run time, disable and enable the collider. `isTrigger` may change at any time.

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
class WorldImpl;
}  // namespace physics_detail

/// Plain description of a collider's shape in its object's local space (before scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};                              ///< box: full edge lengths
    float radius = 0.5f;                               ///< sphere, capsule
    float height = 2.0f;                               ///< capsule: end to end, caps included
    int direction = 1;                                 ///< capsule axis: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* vertices = nullptr;  ///< mesh
    const std::vector<int>* triangles = nullptr;       ///< mesh: three vertex indices each
    bool convex = false;                               ///< mesh: use the convex hull
};

/// World-space axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

/// Base of every collider. Fields: `isTrigger`, `center` (local offset, metres),
/// `meetsTriggers`, then the shape's own. A trigger reports `OnTriggerEnter/Stay/Exit` and does
/// not push; a solid collider reports `OnCollisionEnter/Exit`. Contacts need a rigid body on
/// one side. A solid with `meetsTriggers` off passes through triggers unheard, so a second
/// solid on a body (a bumper) leaves the body meeting each trigger with one collider.
class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";

    bool isTrigger = false;
    glm::vec3 center{0.0f};
    /// Off: no trigger contact with this collider (a trigger with it off meets nothing).
    bool meetsTriggers = true;

    /// The body this collider moves with, or null while static or out of the world.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the simulation.
    bool inWorld() const;
    /// World-space bounds of the shape as it stands now (computed from the fields and the
    /// transform, so it works before the collider is in the world).
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void reflectCommon(Fields& f);

private:
    friend class physics_detail::WorldImpl;
    physics_detail::ColliderRecord* record_ = nullptr;
};

/// Box. Field: `size` (full edge lengths, metres; default 1 × 1 × 1).
class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};
    ColliderShape shape() const override;
    void reflect(Fields& f) override;
};

/// Sphere. Field: `radius` (metres, default 0.5), scaled by the largest axis of the object.
class SphereCollider final : public Collider {
    ENG_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    void reflect(Fields& f) override;
};

/// Capsule. Fields: `radius` (0.5), `height` (2, end to end), `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
    ENG_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderShape shape() const override;
    void reflect(Fields& f) override;
};

/// Triangle mesh given as `vertices` (local, metres) and `triangles` (three indices each).
/// A static mesh collides with its triangles; on a rigid body, or as a trigger, the convex
/// hull of the vertices is used (as with `convex` set), since only closed convex shapes can
/// move or contain things. A mesh without a complete triangle is ignored with a log line.
class MeshCollider final : public Collider {
    ENG_COMPONENT(MeshCollider)
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    bool convex = false;
    ColliderShape shape() const override;
    void reflect(Fields& f) override;
};

}  // namespace eng

/*
 * Adds colliders to the physics world and removes them as the component is enabled, disabled or
 * destroyed, and works out their world-space bounds. Each collider type packs its own fields into
 * a ColliderShape through `shape()`; `bounds()` works from that and the transform alone, so it
 * also answers for a collider that isn't in the world. A null `record_` is treated as not
 * registered.
 */
#include "engine/physics/collider.h"

#include "engine/physics/world_impl.h"

#include <algorithm>

namespace eng {

namespace {

void grow(Bounds& b, bool& first, const glm::vec3& p) {
    // The first point replaces `b` outright, so whatever it held before doesn't stretch the
    // result.
    if (first) {
        b.min = b.max = p;
        first = false;
    } else {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
}

/// Bounds of a local box (centre, half extents) carried to world space by `m`.
void growBox(Bounds& b, bool& first, const glm::mat4& m, const glm::vec3& center, const glm::vec3& half) {
    // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 is +x, -y, +z. All eight corners are
    // needed, as a rotation can make any of them the extreme one.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        grow(b, first, glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
}

}  // namespace

void Collider::reflectCommon(Fields& f) {
    f.field("isTrigger", isTrigger).field("center", center).field("meetsTriggers", meetsTriggers);
}

void Collider::OnEnable() { physics_detail::currentWorld().addCollider(*this); }

void Collider::OnDisable() {
    if (record_) physics_detail::currentWorld().removeCollider(*this);
}

void Collider::OnDestroy() {
    if (record_) physics_detail::currentWorld().removeCollider(*this);
}

bool Collider::inWorld() const { return record_ && record_->shape && (record_->inWorld || record_->body); }

Rigidbody* Collider::attachedRigidbody() const {
    return record_ ? physics_detail::owningBody(gameObject()) : nullptr;
}

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    const glm::mat4 m = transform().localToWorld();
    Bounds b;
    bool first = true;
    switch (s.kind) {
        case ColliderShape::Kind::Box: growBox(b, first, m, s.center, glm::abs(s.size) * 0.5f); break;
        case ColliderShape::Kind::Sphere: {
            const glm::vec3 c = glm::vec3(m * glm::vec4(s.center, 1.0f));
            const glm::vec3 scale = glm::abs(transform().lossyScale());
            // The sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 3, 2) gives 1.5.
            const float r = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
            grow(b, first, c - glm::vec3(r));
            grow(b, first, c + glm::vec3(r));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            glm::vec3 half(std::abs(s.radius));
            // `height` spans the whole capsule, caps included, and counts as at least the
            // diameter: radius 0.5 and height 2 along y give half extents (0.5, 1, 0.5). The clamp
            // keeps `direction` from indexing outside the vector.
            half[std::clamp(s.direction, 0, 2)] = std::max(std::abs(s.height) * 0.5f, std::abs(s.radius));
            growBox(b, first, m, s.center, half);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.vertices)
                for (const glm::vec3& v : *s.vertices)
                    grow(b, first, glm::vec3(m * glm::vec4(v + s.center, 1.0f)));
            break;
    }
    // A mesh without vertices added no point, so its bounds shrink to the object's position.
    if (first) b.min = b.max = transform().position();
    return b;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::reflect(Fields& f) {
    reflectCommon(f);
    f.field("size", size);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::reflect(Fields& f) {
    reflectCommon(f);
    f.field("radius", radius);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::reflect(Fields& f) {
    reflectCommon(f);
    f.field("radius", radius).field("height", height).field("direction", direction);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    // Points at this collider's own vectors instead of copying them, so the returned shape must
    // not outlive the collider.
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.convex = convex;
    return s;
}

void MeshCollider::reflect(Fields& f) {
    reflectCommon(f);
    f.field("vertices", vertices).field("triangles", triangles).field("convex", convex);
}

}  // namespace eng

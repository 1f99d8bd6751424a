/*
 * Turns a collider's local shape fields and its object's scale into a Bullet collision shape
 * stored in the ColliderRecord. Scale is multiplied into the dimensions here, so a built shape
 * does not follow later scale changes. The centre offset is not baked in; scaledCenter() gives it
 * separately. A static mesh also needs vertex and index buffers, which the record owns beside the
 * shape.
 */
#include "engine/physics/shape_builder.h"

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {

namespace {

constexpr float kMinExtent = 0.001f;
// Hulls and meshes keep a thin margin so resting contacts stay close to the surface.
constexpr float kMeshMargin = 0.01f;

glm::vec3 absScale(const Collider& c) { return glm::abs(c.transform().lossyScale()); }

std::unique_ptr<btCollisionShape> hull(const std::vector<glm::vec3>& vertices, const glm::vec3& scale) {
    auto shape = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point; recalcLocalAabb() then does it once
    // for the whole hull.
    for (const glm::vec3& v : vertices) shape->addPoint(toBt(v * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(kMeshMargin);
    return shape;
}

}  // namespace

glm::vec3 scaledCenter(const Collider& collider) {
    // The sign of the scale is kept: centre x 1 at scale x -2 gives -2, so the offset moves to the
    // mirrored side.
    return collider.center * collider.transform().lossyScale();
}

void buildShape(ColliderRecord& rec, const Collider& collider, bool movable) {
    const ColliderShape s = collider.shape();
    const glm::vec3 scale = absScale(collider);
    rec.mesh.reset();
    rec.shape.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: an edge of 2 at scale 3 gives 3. An edge of zero becomes
            // a half extent of 0.001, so the box never loses a dimension.
            const glm::vec3 half = glm::max(glm::abs(s.size) * scale * 0.5f, glm::vec3(kMinExtent));
            rec.shape = std::make_unique<btBoxShape>(toBt(half));
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            rec.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            const float r = std::max(std::abs(s.radius) * across, kMinExtent);
            // Bullet's capsule height leaves out the caps. With radius 0.5, height 2 and scale (1,
            // 2, 1) along y, r is 0.5 and the straight part is 2 · 2 − 1 = 3. A height shorter
            // than the two caps gives 0, which leaves a sphere.
            const float straight = std::max(std::abs(s.height) * scale[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                rec.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (axis == 1)
                rec.shape = std::make_unique<btCapsuleShape>(r, straight);
            else
                rec.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            static const std::vector<glm::vec3> kNoVertices;
            static const std::vector<int> kNoTriangles;
            const auto& vertices = s.vertices ? *s.vertices : kNoVertices;
            const auto& triangles = s.triangles ? *s.triangles : kNoTriangles;
            // Rounds down to whole triangles: 8 indices give 2, and the last two are neither
            // checked nor copied.
            const size_t n = triangles.size() / 3;
            bool valid = n > 0;
            for (size_t i = 0; valid && i < n * 3; ++i)
                valid = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
            if (!valid) {
                logWarning(
                    "MeshCollider on {} is ignored: it needs triangles whose indices name its vertices",
                    collider.gameObject().path());
                // Both pointers were reset above, so the record is left without a shape.
                return;
            }
            // `center` is applied as the shape's offset, like every other collider's.
            if (movable || s.convex) {
                rec.shape = hull(vertices, scale);
                break;
            }
            // Bullet keeps pointers into these buffers instead of copying them, so MeshData must
            // live as long as the shape. Moving the unique_ptr into the record leaves the buffers
            // where they are.
            auto mesh = std::make_unique<MeshData>();
            for (const glm::vec3& v : vertices) {
                const glm::vec3 p = v * scale;
                mesh->vertices.insert(mesh->vertices.end(), {p.x, p.y, p.z});
            }
            mesh->indices.assign(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(n * 3));
            mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(n), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size()), mesh->vertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            auto tri = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
            tri->setMargin(kMeshMargin);
            rec.mesh = std::move(mesh);
            rec.shape = std::move(tri);
            break;
        }
    }
}

}  // namespace eng::physics_detail

#include "engine/render/primitive_meshes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <utility>

namespace eng {

namespace {

// Segments around a sphere or cylinder and rings of a sphere, by MeshDetail. Multiples of
// four and even ring counts keep the extremes of each axis on the mesh.
constexpr int kRoundSegments[kMeshDetails] = {24, 12, 8};
constexpr int kSphereRings[kMeshDetails] = {12, 6, 4};
// Largest screen radius (pixels) drawn at Medium and at Low detail: the facets of 12 and 8
// segments stray from the true outline by 3.4 % and 7.6 % of the radius, 1.4 and 0.9 pixels.
constexpr float kMediumBelowPixels = 40.0f;
constexpr float kLowBelowPixels = 12.0f;

// Every triangle winds counter-clockwise seen from the side its normal points to.
void quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(b, d);
    for (glm::vec3 p : {a, b, c, a, c, d}) out.push_back({p, n});
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> out;
    // Each face: its normal axis n and two in-plane axes u, v.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[i] * side, c = n * 0.5f;
            quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return out;
}

std::vector<MeshVertex> plane() {
    std::vector<MeshVertex> out;
    quad(out, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return out;
}

glm::vec3 around(int segment, int segments, float radius, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

std::vector<MeshVertex> cylinder(int segments) {
    std::vector<MeshVertex> out;
    const glm::vec3 top{0, 1, 0}, bottom{0, -1, 0};
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 a0 = around(s, segments, 0.5f, -1), a1 = around(s + 1, segments, 0.5f, -1);
        const glm::vec3 b0 = around(s, segments, 0.5f, 1), b1 = around(s + 1, segments, 0.5f, 1);
        const glm::vec3 n0 = glm::normalize(glm::vec3(a0.x, 0, a0.z)),
                        n1 = glm::normalize(glm::vec3(a1.x, 0, a1.z));
        for (auto [p, n] : {std::pair{a0, n0}, {b1, n1}, {a1, n1}, {a0, n0}, {b0, n0}, {b1, n1}})
            out.push_back({p, n});
        for (glm::vec3 p : {top, b1, b0}) out.push_back({p, {0, 1, 0}});
        for (glm::vec3 p : {bottom, a0, a1}) out.push_back({p, {0, -1, 0}});
    }
    return out;
}

std::vector<MeshVertex> sphere(int segments, int rings) {
    std::vector<MeshVertex> out;
    auto point = [&](int ring, int segment) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const glm::vec3 onCircle = around(segment, segments, std::sin(polar), std::cos(polar));
        return MeshVertex{onCircle * 0.5f, glm::normalize(onCircle)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const MeshVertex a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                             d = point(r + 1, s);
            // The rings at the poles collapse to a point: one triangle each there.
            if (r != 0) out.insert(out.end(), {a, b, c});
            if (r != rings - 1) out.insert(out.end(), {a, c, d});
        }
    return out;
}

}  // namespace

std::vector<MeshVertex> primitiveTriangles(Primitive primitive, MeshDetail detail) {
    const auto d = static_cast<size_t>(detail);
    switch (primitive) {
        case Primitive::Box: return box();
        case Primitive::Sphere: return sphere(kRoundSegments[d], kSphereRings[d]);
        case Primitive::Cylinder: return cylinder(kRoundSegments[d]);
        case Primitive::Plane: return plane();
    }
    return box();
}

MeshDetail meshDetailFor(float radiusPixels) {
    if (radiusPixels <= kLowBelowPixels) return MeshDetail::Low;
    if (radiusPixels <= kMediumBelowPixels) return MeshDetail::Medium;
    return MeshDetail::Full;
}

FaceCulling faceCullingFor(const SceneView& view, const DrawItem& item) {
    if (item.primitive == Primitive::Plane || item.color.a < 1.0f) return FaceCulling::None;
    if (glm::distance(view.eye, item.center) <= item.radius) return FaceCulling::None;
    // The meshes wind counter-clockwise seen from outside. A transform whose determinant is
    // positive keeps that order in clip space, whose depth axis points away from the viewer,
    // so on screen the outside faces wind clockwise; a mirroring transform turns them round.
    const float order =
        glm::determinant(view.projection * view.view) * glm::determinant(glm::mat3(item.model));
    if (order == 0.0f) return FaceCulling::None;
    return order > 0.0f ? FaceCulling::CullCounterClockwise : FaceCulling::CullClockwise;
}

float screenRadiusPixels(const SceneView& view, const DrawItem& item, float viewportHeight) {
    const float depth = (view.view * glm::vec4(item.center, 1.0f)).z;  // +Z is forward
    if (depth <= item.radius) return INFINITY;
    // projection[1][1] is 1 / tan(half the vertical field of view).
    return item.radius / depth * view.projection[1][1] * viewportHeight * 0.5f;
}

}  // namespace eng

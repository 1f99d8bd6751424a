#pragma once
// The six planes of a camera's view volume, read from its view-projection matrix, to tell
// which bounding spheres can show on screen. Pure maths, internal to the engine; the
// window's renderer and particles use it.

#include <glm/glm.hpp>

#include <array>

namespace eng {

class ViewFrustum {
public:
    /// The volume a point must lie in to be drawn by `viewProjection` (OpenGL clip space,
    /// -w <= x, y, z <= w), near and far clip included.
    explicit ViewFrustum(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside (conservative near the corners).
    bool intersectsSphere(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz unit normal pointing inwards, w offset
};

}  // namespace eng

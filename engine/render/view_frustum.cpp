/*
 * Turns a view-projection matrix into six inward-facing planes once, so a sphere test needs at
 * most six signed distances.
 */
#include "engine/render/view_frustum.h"

namespace eng {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // Each clip inequality, e.g. -w <= x, is a plane in world space: row3 ± row_i.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (std::size_t i = 0; i < 3; ++i) {
        planes_[2 * i] = row[3] + row[i];
        planes_[2 * i + 1] = row[3] - row[i];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        // Scaling w along with the normal makes the plane's result a distance in world units,
        // comparable with a radius.
        if (length > 0.0f) p /= length;
    }
}

bool ViewFrustum::intersectsSphere(const glm::vec3& center, float radius) const {
    // At signed distance -2, a radius of 1.5 is rejected, while 2 just touches the plane and
    // stays.
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace eng

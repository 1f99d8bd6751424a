#include "engine/render/view_frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ViewFrustumTest, SpheresAreInsideUnlessWhollyBeyondOnePlane) {
    // From (0, 0, -10) along +Z, 90 degrees up and down, square, clipping from 1 m to 100 m.
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), {0, 0, 10});
    const ViewFrustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) * view);
    struct Case {
        glm::vec3 center;
        float radius;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, true},     // straight ahead
        {{0, 0, -10}, 0.5f, false},  // at the eye, short of the near clip
        {{0, 0, -10}, 1.5f, true},   // around the eye, reaching past the near clip
        {{0, 0, -20}, 5.0f, false},  // behind
        {{0, 0, 89}, 0.5f, true},    // at the far end
        {{0, 0, 91}, 0.5f, false},   // beyond the far clip
        {{0, 0, 91}, 1.5f, true},    // straddling it
        {{12, 0, 0}, 1.0f, false},   // right of the 45 degree side at 10 m depth
        {{12, 0, 0}, 1.5f, true},    // 2 / sqrt(2) = 1.41 from that side: touching it
        {{0, -12, 0}, 1.0f, false},  // below
        {{0, 12, 0}, 1.5f, true},    // touching the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.intersectsSphere(c.center, c.radius), c.inside)
            << c.center.x << ", " << c.center.y << ", " << c.center.z << " r " << c.radius;
}

}  // namespace
}  // namespace eng

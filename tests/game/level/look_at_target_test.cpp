/*
 * Steps a small engine and checks that LookAtTarget turns its object towards the target plus an
 * offset, and that without a target it logs something and leaves the rotation alone.
 */
#include "game/level/look_at_target.h"
#include "game/runtime/runtime.h"

#include "engine/core/core.h"

#include <gtest/gtest.h>

namespace {

TEST(LookAtTargetTest, ForwardAxisPointsAtTargetAfterEachFrame) {
    eng::Engine engine;
    auto& truck = engine.createObject("Truck");
    auto& camera = engine.createObject("FinishCamera");
    auto& look = camera.addComponent<LookAtTarget>();
    look.target = truck;
    look.offset = {0, 1, 0};

    // The spots lie on different sides of the target and at different heights, the last one almost
    // straight above it, where keeping the camera level is hardest.
    const glm::vec3 spots[] = {{0, 5, -10}, {10, 2, 0}, {-3, 1, 7}, {0, 20, 0.5f}};
    for (const glm::vec3& at : spots) {
        camera.transform().setPosition(at);
        truck.transform().setPosition({1, 0, 2});
        engine.step(1.0 / 60.0);
        // The truck at (1, 0, 2) plus the offset (0, 1, 0) gives the point looked at, (1, 1, 2).
        const glm::vec3 wanted = glm::normalize(glm::vec3(1, 1, 2) - at);
        EXPECT_NEAR(glm::dot(camera.transform().forward(), wanted), 1.0f, 1e-4f) << at.x << "," << at.z;
        // The camera stays upright: its right axis is level.
        EXPECT_NEAR(camera.transform().right().y, 0.0f, 1e-4f);
    }
}

TEST(LookAtTargetTest, MissingTargetIsReportedAndLeavesRotation) {
    ScopedRuntime runtime;
    eng::Engine engine;
    auto& camera = engine.createObject("Camera");
    camera.addComponent<LookAtTarget>();
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(runtime.log->lines().empty());
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(camera.transform().rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace

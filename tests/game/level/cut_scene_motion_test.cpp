/*
 * Checks how a cut scene carries an object along a path of points when its scene object is
 * activated. The fixture builds an inactive scene object holding the motion and a separate truck
 * as its target; a test activates the scene, steps fixed frames of 1/60 second and reads the
 * truck's position and heading. Activation is what starts the move, so path and duration are set
 * before it.
 */
#include "game/level/cut_scene_motion.h"

#include "engine/core/core.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class CutSceneMotionTest : public ::testing::Test {
protected:
    CutSceneMotionTest() {
        scene = &engine.createObject("CutScene");
        // Switched off before the component is added, so the move cannot start until a test
        // activates the object.
        scene->setActive(false);
        truck = &engine.createObject("DummyTruck");
        motion = &scene->addComponent<CutSceneMotion>();
        motion->target = truck;
        // Two legs of 10 m in 2 seconds give an even 10 m per second, with the corner after one
        // second.
        motion->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
        motion->duration = 2.0f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    glm::vec3 truckAt() const { return truck->transform().localPosition(); }

    eng::Engine engine;
    eng::GameObject* scene = nullptr;
    eng::GameObject* truck = nullptr;
    CutSceneMotion* motion = nullptr;
};

TEST_F(CutSceneMotionTest, ActivationPutsTargetAtFirstPointFacingTheFirstLeg) {
    // Moved away first, so that finding the truck at the origin proves activation put it there.
    truck->transform().setLocalPosition({5, 5, 5});
    scene->setActive(true);
    EXPECT_EQ(truckAt(), glm::vec3(0, 0, 0));
    EXPECT_NEAR(truck->transform().localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(CutSceneMotionTest, MovesAtEvenSpeedAlongThePathAndStopsAtTheEnd) {
    scene->setActive(true);
    frames(60);  // half the time: half of the 20 m path, the corner
    EXPECT_NEAR(truckAt().z, 10.0f, 1e-3f);
    EXPECT_NEAR(truckAt().x, 0.0f, 1e-3f);
    frames(30);
    // 90 frames are 1.5 seconds or 15 m: the first leg and 5 m of the second, which runs along x
    // and so turns the truck to 90 degrees.
    EXPECT_NEAR(truckAt().x, 5.0f, 1e-3f);
    EXPECT_NEAR(truck->transform().localEulerAngles().y, 90.0f, 1e-2f);
    frames(60);
    EXPECT_NEAR(truckAt().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(motion->progress(), 1.0f);
}

TEST_F(CutSceneMotionTest, EveryActivationRestartsTheMove) {
    scene->setActive(true);
    frames(150);
    scene->setActive(false);
    scene->setActive(true);
    EXPECT_EQ(truckAt(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(motion->progress(), 0.0f);
}

TEST_F(CutSceneMotionTest, PathShapesAndDurations) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        float duration;
        glm::vec3 afterOneSecond;
    };
    // In the last case the path is 4 m long over 2 seconds, so one second gives 2 m; the doubled
    // first point adds neither length nor time.
    const Case cases[] = {
        {"one point: jump there", {{3, 0, 3}}, 2.0f, {3, 0, 3}},
        {"zero duration: jump to the end", {{0, 0, 0}, {0, 0, 8}}, 0.0f, {0, 0, 8}},
        {"repeated point is skipped", {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}, 2.0f, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->setActive(false);
        motion->points = c.points;
        motion->duration = c.duration;
        scene->setActive(true);
        frames(60);
        EXPECT_NEAR(glm::length(truckAt() - c.afterOneSecond), 0.0f, 1e-4f);
    }
}

TEST_F(CutSceneMotionTest, WithoutTargetMovesItsOwnObject) {
    motion->target = nullptr;
    scene->setActive(true);
    frames(120);
    EXPECT_NEAR(scene->transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(truckAt(), glm::vec3(0, 0, 0));
}

}  // namespace

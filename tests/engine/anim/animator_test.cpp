/*
 * Runs an Animator on a small hierarchy, Barrier with its child Boom, and checks the current
 * state, the time spent in it and the resulting pose. Time passes only as fixed engine steps
 * multiplied by the global time scale, so results do not hang on the real clock. The gate states
 * turn Boom between 80 and 0 degrees about z within one second, and that angle is the evidence in
 * most tests.
 */
#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "tests/support/fixture_content.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A turn by angle a about z has w = cos(a/2) and z = sin(a/2), so twice atan2(z, w) gives a back
// with its sign. It holds for turns about z alone.
float zDegrees(const GameObject& o) {
    const glm::quat q = o.transform().localRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

class AnimatorTest : public ::testing::Test, protected testsupport::FixtureContent {
protected:
    AnimatorTest() : FixtureContent("anim") { registerAnimComponents(); }
    void SetUp() override {
        // The time scale is global and outlives a test, so it is set back both here and in
        // TearDown.
        Time::setTimeScale(1.0f);
        controller = AssetLibrary::instance().load<AnimatorController>("barrier");
        ASSERT_NE(controller, nullptr);
        barrier = &engine.createObject("Barrier");
        // Kept inactive while it is put together: the Animator enters its default state when first
        // enabled, and by then it needs its controller and the child Boom that the clips move.
        barrier->setActive(false);
        boom = &engine.createObject("Boom", barrier);
        animator = &barrier->addComponent<Animator>();
        animator->controller = controller.get();
        barrier->setActive(true);
    }
    void TearDown() override { Time::setTimeScale(1.0f); }
    // Rounds to the nearest count of frames, since 1/60 is not exact and cutting off could lose
    // one: 0.5 s is 30 steps, 1.25 s is 75.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) engine.step(kFrame);
    }

    Engine engine;
    // The Animator gets only the raw pointer from get(), so the fixture holds the shared one for
    // the whole test.
    std::shared_ptr<AnimatorController> controller;
    GameObject* barrier = nullptr;
    GameObject* boom = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersTheDefaultStateWhenFirstEnabled) {
    EXPECT_EQ(animator->currentState(), "GateDown");
    // Checked before any step: activation alone must already show the first pose.
    EXPECT_NEAR(zDegrees(*boom), 80.0f, 0.01f);
    seconds(1.0);
    EXPECT_NEAR(zDegrees(*boom), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, PlayShowsTheFirstPoseAtOnceThenAdvancesAndHolds) {
    // Lets GateDown run out, so Boom rests at 0 degrees when GateUp begins.
    seconds(2.0);
    animator->play("GateUp");
    EXPECT_EQ(animator->currentState(), "GateUp");
    EXPECT_NEAR(zDegrees(*boom), 0.0f, 0.01f);
    seconds(0.5);
    EXPECT_NEAR(zDegrees(*boom), 40.0f, 0.01f);
    seconds(3.0);
    EXPECT_NEAR(zDegrees(*boom), 80.0f, 0.01f);
    // State time runs on past the end of the held clip: 0.5 + 3.0 = 3.5, though the pose stopped
    // changing at 1 s.
    EXPECT_NEAR(animator->stateTime(), 3.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayingTheSameStateAgainStartsItOver) {
    animator->play("GateUp");
    seconds(1.0);
    animator->play("GateUp");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    EXPECT_NEAR(zDegrees(*boom), 0.0f, 0.01f);
}

// The samples at 1.25 s and 2.25 s must agree; a clip that held its end would not be told apart by
// the first one alone.
TEST_F(AnimatorTest, LoopingStateRepeats) {
    animator->play("Bob");
    seconds(1.25);
    EXPECT_NEAR(barrier->transform().localPosition().y, 0.5f, 1e-3f);
    seconds(1.0);
    EXPECT_NEAR(barrier->transform().localPosition().y, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, FollowsScaledTime) {
    animator->play("GateUp");
    Time::setTimeScale(0.0f);
    seconds(1.0);
    EXPECT_NEAR(zDegrees(*boom), 0.0f, 0.01f);
    // The second at scale 0 added nothing, so one second at 0.5 puts the state at 0.5 s, half of
    // the 80 degrees.
    Time::setTimeScale(0.5f);
    seconds(1.0);
    EXPECT_NEAR(zDegrees(*boom), 40.0f, 0.01f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    animator->play("GateUp");
    seconds(0.5);
    animator->play("Salute");
    EXPECT_EQ(animator->currentState(), "GateUp");
    EXPECT_FALSE(animator->hasState("Salute"));
    EXPECT_TRUE(animator->hasState("GateUp"));
    EXPECT_EQ(log->count("Animator on /Barrier: no state 'Salute' in controller 'barrier'"), 1);
    // 0.5 + 0.5 s completes the turn. Had the refused call restarted GateUp, the angle would be
    // 40.
    seconds(0.5);
    EXPECT_NEAR(zDegrees(*boom), 80.0f, 0.01f);
}

// The default state is entered at the first enabling only; entering it again would put GateDown
// back.
TEST_F(AnimatorTest, ReEnablingKeepsTheState) {
    animator->play("GateUp");
    barrier->setActive(false);
    barrier->setActive(true);
    EXPECT_EQ(animator->currentState(), "GateUp");
}

TEST_F(AnimatorTest, WithoutControllerPlayIsLogged) {
    GameObject& other = engine.createObject("Other");
    auto& bare = other.addComponent<Animator>();
    bare.play("GateUp");
    EXPECT_EQ(bare.currentState(), "");
    EXPECT_EQ(log->count("Animator on /Other: cannot play state 'GateUp': no controller"), 1);
}

}  // namespace
}  // namespace eng

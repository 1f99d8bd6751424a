// Rigid bodies: gravity, drag, the kinematic switch, teleports, activation and time scale.

#include "tests/engine/physics/physics_scene.h"

#include <cmath>

namespace {

using physics_test::PhysicsScene;

// Steps small scenes and checks how a body and its object's transform drive each other: simulation
// moves the transform, while writes to the transform, the body's fields or the active state reach
// the simulation between frames. Each test gets a fresh engine from the fixture, runs some frames,
// then reads back poses, velocities, step counts or raycast hits. Frames last 1/60 s but physics
// advances in 0.02 s steps, so 60 frames make 50 steps and a single frame may make none. The tests
// that run a table of cases build a separate engine for each case instead.
class RigidbodyTest : public PhysicsScene {};

TEST_F(RigidbodyTest, FallsUnderGravityInFixedSteps) {
    auto& ball = box("Ball", {0, 10, 0}, glm::vec3(1), 2.0f);
    seconds(1.0);
    EXPECT_EQ(world().stepCount(), 50);
    // Free fall for 1 s: about 4.9 m down and 9.81 m/s.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 4.905f, 0.1f);
    EXPECT_NEAR(body(ball).velocity().y, -9.81f, 0.05f);
}

TEST_F(RigidbodyTest, RestsOnTheGround) {
    ground();
    auto& crate = box("Crate", {0, 3, 0}, glm::vec3(1), 10.0f);
    seconds(3.0);
    // The ground's top is at y = 0, so a 1 m crate at rest has its centre at 0.5.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body(crate).velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, DragSlowsAFreeBodyByItsValue) {
    struct Case {
        float drag;
        float speedAfterOneSecond;  // 10 m/s times (1 + drag·0.02)^-50
    };
    // For drag 0.5 each step divides the speed by 1.01, and 10 / 1.01^50 gives 6.080.
    for (const Case c : {Case{0.0f, 10.0f}, Case{0.05f, 9.512f}, Case{0.5f, 6.080f}, Case{5.0f, 0.085f}}) {
        eng::Engine local;
        eng::GameObject& o = local.createObject("Puck");
        o.addComponent<eng::BoxCollider>();
        auto& rb = o.addComponent<eng::Rigidbody>();
        rb.useGravity = false;
        rb.drag = c.drag;
        rb.setVelocity({10, 0, 0});
        for (int i = 0; i < 60; ++i) local.step(physics_test::kFrame);
        EXPECT_NEAR(rb.velocity().x, c.speedAfterOneSecond, 0.01f) << "drag " << c.drag;
    }
}

TEST_F(RigidbodyTest, KinematicSwitchFreezesInPlaceAndResumesFromThere) {
    auto& ball = box("Ball", {0, 50, 0}, glm::vec3(1), 1.0f);
    seconds(1.0);
    body(ball).setKinematic(true);
    frames(1);
    const glm::vec3 frozen = ball.transform().position();
    seconds(2.0);
    EXPECT_EQ(ball.transform().position(), frozen);
    EXPECT_EQ(body(ball).velocity(), glm::vec3(0));

    body(ball).setKinematic(false);
    const long long before = world().stepCount();
    // Two frames are 0.033 s, which holds one or two steps depending on the time left over from
    // earlier frames, so the steps are counted rather than assumed.
    frames(2);
    const auto n = static_cast<float>(world().stepCount() - before);
    ASSERT_GE(n, 1.0f);
    // n steps from rest, not from its old speed.
    EXPECT_NEAR(ball.transform().position().y, frozen.y - 9.81f * 0.02f * 0.02f * n * (n + 1) / 2, 1e-4f);
    EXPECT_EQ(ball.transform().position().x, frozen.x);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransform) {
    auto& lift = box("Lift", {0, 0, 0}, glm::vec3(2), 1.0f);
    body(lift).isKinematic = true;
    frames(2);
    lift.transform().setPosition({5, 1, 0});
    frames(2);
    EXPECT_EQ(lift.transform().position(), glm::vec3(5, 1, 0));
    eng::RaycastHit hit;
    ASSERT_TRUE(world().raycast({5, 10, 0}, {0, -1, 0}, 20.0f, &hit));
    // The 2 m box is now centred at y = 1, so a hit at 2 shows that the collider moved along with
    // the transform.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsAndKeepsVelocity) {
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 10});
    seconds(0.5);
    puck.transform().setPosition({100, 0, 0});
    frames(3);
    const glm::vec3 p = puck.transform().position();
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_GT(p.z, 0.0f);
    // Half a second at 10 m/s had carried the puck to about z = 5, so a z below 1 shows that the
    // write replaced the simulated position, and one above 0 that the puck kept moving.
    EXPECT_LT(p.z, 1.0f);
    EXPECT_NEAR(body(puck).velocity().z, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingAParentCarriesAChildBody) {
    auto& holder = engine.createObject("Holder");
    auto& child = box("Child", {0, 0, 0}, glm::vec3(1), 1.0f, &holder);
    body(child).useGravity = false;
    frames(2);
    holder.transform().setPosition({0, 0, 30});
    frames(2);
    EXPECT_NEAR(child.transform().position().z, 30.0f, 1e-4f);
    eng::RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 10, 30}, {0, -1, 0}, 20.0f, &hit));
    // The ray goes down through the child's new place, so the hit proves the body itself moved,
    // not just the computed transform.
    EXPECT_EQ(hit.rigidbody, &body(child));
}

TEST_F(RigidbodyTest, DeactivatingRemovesTheBodyAndReactivatingPutsItBack) {
    auto& ball = box("Ball", {0, 50, 0}, glm::vec3(1), 1.0f);
    frames(10);
    EXPECT_EQ(world().bodyCount(), 1u);
    ball.setActive(false);
    frames(1);
    EXPECT_EQ(world().bodyCount(), 0u);
    const glm::vec3 parked = ball.transform().position();
    seconds(1.0);
    EXPECT_EQ(ball.transform().position(), parked);
    // The ray runs through the parked position, so a miss means the collider has left the world
    // too.
    EXPECT_FALSE(world().raycast({0, 100, 0}, {0, -1, 0}, 200.0f));

    ball.setActive(true);
    frames(1);
    EXPECT_EQ(world().bodyCount(), 1u);
    seconds(0.5);
    // Even starting from rest, half a second of falling covers more than 1.2 m.
    EXPECT_LT(ball.transform().position().y, parked.y - 1.0f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsColliderStatic) {
    auto& crate = box("Crate", {0, 5, 0}, glm::vec3(1), 1.0f);
    frames(5);
    body(crate).setEnabled(false);
    const glm::vec3 stays = crate.transform().position();
    seconds(1.0);
    EXPECT_EQ(crate.transform().position(), stays);
    EXPECT_EQ(world().bodyCount(), 0u);
    eng::RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 20, 0}, {0, -1, 0}, 30.0f, &hit));
    // The collider can still be hit but no longer reports a body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider, crate.getComponent<eng::BoxCollider>());
}

TEST_F(RigidbodyTest, TimeScaleZeroStopsPhysicsAndAFifthSlowsIt) {
    auto& ball = box("Ball", {0, 100, 0}, glm::vec3(1), 1.0f);
    engine.setTimeScale(0.0f);
    seconds(1.0);
    EXPECT_EQ(world().stepCount(), 0);
    EXPECT_EQ(ball.transform().position().y, 100.0f);

    engine.setTimeScale(0.2f);
    seconds(1.0);
    // One second of frames at scale 0.2 is 0.2 s of game time, or 10 steps of 0.02 s.
    EXPECT_EQ(world().stepCount(), 10);
    // 0.2 s of fall: about 0.2 m.
    EXPECT_NEAR(ball.transform().position().y, 100.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesFollowTheirMode) {
    struct Case {
        eng::ForceMode mode;
        glm::vec3 value;
        float mass;
        float expectedSpeed;  // after one step
    };
    const Case cases[] = {
        {eng::ForceMode::Impulse, {20, 0, 0}, 4.0f, 5.0f},
        {eng::ForceMode::VelocityChange, {3, 0, 0}, 4.0f, 3.0f},
        {eng::ForceMode::Force, {400, 0, 0}, 4.0f, 2.0f},  // 100 m/s² for 0.02 s
        {eng::ForceMode::Acceleration, {100, 0, 0}, 4.0f, 2.0f},
    };
    for (const Case& c : cases) {
        eng::Engine local;
        eng::GameObject& o = local.createObject("Block");
        o.addComponent<eng::BoxCollider>();
        auto& rb = o.addComponent<eng::Rigidbody>();
        rb.mass = c.mass;
        rb.useGravity = false;
        local.step(0.0);  // the body enters the world at the first step
        // Two frames use up one step and leave about 0.013 s over, so the 0.02 s frame after the
        // force makes exactly one step. A second step under a lasting force would double the
        // expected 2 m/s.
        for (int i = 0; i < 2; ++i) local.step(physics_test::kFrame);
        rb.addForce(c.value, c.mode);
        local.step(0.02);
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, ChangingMassAtRunTimeChangesTheResponse) {
    auto& block = box("Block", {0, 0, 0}, glm::vec3(1), 1.0f);
    body(block).useGravity = false;
    frames(2);
    body(block).mass = 10.0f;
    frames(1);
    body(block).addForce({10, 0, 0}, eng::ForceMode::Impulse);
    // No frame runs after the impulse, so it must change the velocity at once: 10 / 10 gives 1
    // m/s, where the old mass would give 10.
    EXPECT_NEAR(body(block).velocity().x, 1.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, BodyKinematicWhenItEntersTheWorldMovesOnceReleased) {
    auto& crate = box("Crate", {0, 20, 0}, glm::vec3(1), 1.0f);
    body(crate).isKinematic = true;  // frozen before its first step
    seconds(0.5);
    EXPECT_EQ(crate.transform().position().y, 20.0f);
    body(crate).setKinematic(false);
    // Set after the release, since a kinematic body's velocity reads as zero. One second then
    // carries the crate about 3 m sideways and 5 m down, past both bounds below.
    body(crate).setVelocity({3, 0, 0});
    seconds(1.0);
    EXPECT_LT(crate.transform().position().y, 16.0f);
    EXPECT_GT(crate.transform().position().x, 2.5f);
}

}  // namespace

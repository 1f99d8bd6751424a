// Ball joints: bodies held at their pivot, limits, separation and reconnection.

#include "tests/engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

namespace {

using physics_test::PhysicsScene;

class BallJointTest : public PhysicsScene {
protected:
    /// A kinematic post at the origin and a bob hanging from it by a joint 2 m long.
    eng::BallJoint& pendulum() {
        post = &box("Post", {0, 0, 0}, glm::vec3(0.2f), 1.0f);
        body(*post).isKinematic = true;
        bob = &box("Bob", {2, 0, 0}, glm::vec3(0.5f), 5.0f);
        auto& j = bob->addComponent<eng::BallJoint>();
        j.connectedBody = &body(*post);
        j.anchor = {-2, 0, 0};
        return j;
    }
    eng::GameObject* post = nullptr;
    eng::GameObject* bob = nullptr;
};

TEST_F(BallJointTest, HoldsTheBodyAtThePivotDistance) {
    auto& joint = pendulum();
    frames(2);
    EXPECT_TRUE(joint.isConnected());
    float lowest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        seconds(0.125);
        EXPECT_NEAR(glm::length(bob->transform().position()), 2.0f, 0.02f)
            << "after " << (i + 1) * 0.125 << " s";
        lowest = std::min(lowest, bob->transform().position().y);
    }
    EXPECT_LT(lowest, -1.9f);  // it swung through the bottom
}

TEST_F(BallJointTest, DisablingSeparatesAndEnablingJoinsWhereTheyStand) {
    auto& joint = pendulum();
    frames(2);
    joint.setEnabled(false);
    seconds(0.5);
    EXPECT_FALSE(joint.isConnected());
    EXPECT_GT(glm::length(bob->transform().position()), 2.2f);  // it fell away

    // Joined again where it is now, the pivot is 2 m to its left, not the post.
    body(*bob).setVelocity({0, 0, 0});
    body(*bob).setAngularVelocity({0, 0, 0});
    const glm::vec3 pivot = bob->transform().transformPoint({-2, 0, 0});
    joint.setEnabled(true);
    float lowest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        seconds(0.125);
        EXPECT_NEAR(glm::length(bob->transform().position() - pivot), 2.0f, 0.02f);
        lowest = std::min(lowest, bob->transform().position().y - pivot.y);
    }
    EXPECT_TRUE(joint.isConnected());
    EXPECT_LT(lowest, -1.9f);
}

TEST_F(BallJointTest, LockedAxesWeldTheBodies) {
    post = &box("Post", {0, 0, 0}, glm::vec3(0.2f), 1.0f);
    body(*post).isKinematic = true;
    // A beam reaching 4 m out from the post.
    bob = &box("Beam", {2, 0, 0}, {4, 0.4f, 0.4f}, 20.0f);
    auto& joint = bob->addComponent<eng::BallJoint>();
    joint.connectedBody = &body(*post);
    joint.anchor = {-2, 0, 0};
    joint.xLimit = joint.yLimit = joint.zLimit = 0;
    seconds(2.0);
    EXPECT_NEAR(bob->transform().position().x, 2.0f, 0.02f);
    EXPECT_NEAR(bob->transform().position().y, 0.0f, 0.02f);
}

TEST_F(BallJointTest, LimitsBoundTheSwing) {
    struct Case {
        float zLimit;
        float lowestY;  // of a 2 m bob starting level
    };
    for (const Case c : {Case{30.0f, -2.0f * std::sin(glm::radians(30.0f))}, Case{180.0f, -2.0f}}) {
        eng::Engine local;
        auto& p = local.createObject("Post");
        p.addComponent<eng::BoxCollider>().size = glm::vec3(0.2f);
        p.addComponent<eng::Rigidbody>().isKinematic = true;
        auto& b = local.createObject("Beam");
        b.transform().setPosition({1, 0, 0});
        b.addComponent<eng::BoxCollider>().size = {2, 0.3f, 0.3f};
        b.addComponent<eng::Rigidbody>().mass = 10.0f;
        auto& j = b.addComponent<eng::BallJoint>();
        j.connectedBody = p.getComponent<eng::Rigidbody>();
        j.anchor = {-1, 0, 0};
        j.zLimit = c.zLimit;
        float lowest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            local.step(physics_test::kFrame);
            lowest = std::min(lowest, b.transform().position().y);
        }
        // The beam's centre is 1 m out: it drops to half the tip's depth.
        EXPECT_NEAR(lowest, c.lowestY * 0.5f, 0.05f) << "limit " << c.zLimit;
    }
}

TEST_F(BallJointTest, ConnectionFollowsTheBodiesActivation) {
    auto& joint = pendulum();
    frames(2);
    post->setActive(false);
    frames(2);
    EXPECT_FALSE(joint.isConnected());
    post->setActive(true);
    frames(2);
    EXPECT_TRUE(joint.isConnected());
}

TEST_F(BallJointTest, WithoutAConnectedBodyNothingIsHeld) {
    auto& ball = box("Ball", {0, 10, 0}, glm::vec3(1), 1.0f);
    auto& joint = ball.addComponent<eng::BallJoint>();
    seconds(0.5);
    EXPECT_FALSE(joint.isConnected());
    EXPECT_LT(ball.transform().position().y, 9.0f);
}

}  // namespace

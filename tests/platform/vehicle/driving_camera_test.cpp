// The chase camera on the test track.

#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::TestTrack;

class DrivingCameraTest : public TestTrack {
protected:
    DrivingCamera& rig() { return *engine.find("/DrivingCamera")->getComponent<DrivingCamera>(); }
    eng::GameObject& view() { return *engine.find("/DrivingCamera/Pivot/View"); }
    /// Where the view is from the truck, turned with the truck's heading only: (side, up, along).
    glm::vec3 viewFromTruck() {
        const glm::vec3 offset = view().transform().position() - truck().transform().position();
        return glm::inverse(eng::eulerDegreesToQuat({0, track_test::heading(truck()), 0})) * offset;
    }
};

TEST_F(DrivingCameraTest, ViewIsTheFirstChildOfTheFirstChild) { EXPECT_EQ(&rig().viewObject(), &view()); }

TEST_F(DrivingCameraTest, SitsBehindAndAboveAtItsDistanceHeightAndPitch) {
    struct Case {
        float distance, height, pitch;
    };
    for (const Case c : {Case{9, 6.5f, 31.11f}, Case{22, 9.8f, 31.4f}}) {
        rig().distance = c.distance;
        rig().height = c.height;
        rig().pitchAngle = c.pitch;
        seconds(3);
        const glm::vec3 at = viewFromTruck();
        EXPECT_NEAR(at.x, 0.0f, 0.05f);
        EXPECT_NEAR(at.y, c.height, 0.1f);
        EXPECT_NEAR(at.z, -c.distance, 0.1f);
        EXPECT_NEAR(view().transform().eulerAngles().x, c.pitch, 0.05f);
    }
}

TEST_F(DrivingCameraTest, FollowsSmoothlyAndSwingsRoundBehind) {
    seconds(2);
    controller().setInput(0.6f, 0, 1);
    seconds(2);
    // It lags a turning truck a little, and is never far off.
    const glm::vec3 lagging = viewFromTruck();
    EXPECT_LT(lagging.z, -6.0f);
    EXPECT_GT(std::abs(lagging.x), 0.2f);
    controller().setInput(0.4f, 0, 0);
    seconds(4);
    // Straight behind again; at speed it trails by about speed / followSpeed.
    const glm::vec3 caughtUp = viewFromTruck();
    const float trail = controller().speed() / rig().followSpeed;
    EXPECT_NEAR(caughtUp.x, 0.0f, 0.6f);
    EXPECT_NEAR(caughtUp.z, -rig().distance - trail, 0.5f);
}

TEST_F(DrivingCameraTest, NeverGoesIntoTheGround) {
    rig().height = -5.0f;
    seconds(2);
    EXPECT_GE(view().transform().position().y, rig().groundClearance - 1e-3f);
}

TEST_F(DrivingCameraTest, DisabledViewCameraStopsFollowing) {
    seconds(2);
    auto* camera = view().getComponent<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->setEnabled(false);
    EXPECT_FALSE(rig().following());
    const glm::vec3 parked = view().transform().position();
    controller().setInput(1, 0, 0);
    seconds(3);
    EXPECT_EQ(view().transform().position(), parked);
    EXPECT_EQ(eng::Camera::rendering(engine), nullptr);
    // Back on, it picks the truck up at once.
    camera->setEnabled(true);
    frames(1);
    EXPECT_NEAR(viewFromTruck().z, -rig().distance, 0.5f);
}

TEST_F(DrivingCameraTest, FindsTheTruckWithoutATarget) {
    auto& other = engine.createObject("SpareCamera").addComponent<DrivingCamera>();
    seconds(1);
    EXPECT_EQ(other.target.get(), &truck());
}

}  // namespace

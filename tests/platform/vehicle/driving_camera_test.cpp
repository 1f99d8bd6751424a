// The chase camera on the test track.

#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::TestTrack;

class DrivingCameraTest : public TestTrack {
protected:
    DrivingCamera& rig() { return *engine.find("/DrivingCamera")->getComponent<DrivingCamera>(); }
    eng::GameObject& view() { return *engine.find("/DrivingCamera/Pivot/View"); }
    /// Where the view is from the truck, turned with the truck's heading only: (side, up, along).
    glm::vec3 viewFromTruck() { return viewFromTruckOf(view().transform().position()); }
    glm::vec3 viewFromTruckOf(const glm::vec3& world) {
        const glm::vec3 offset = world - truck().transform().position();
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

// With a trailer coupled the view rides higher at the same pitch and is placed from a point
// ahead of the truck, so that its centre falls on the road ahead of the cab, past the load;
// uncoupled it comes back.
TEST_F(DrivingCameraTest, HaulingATrailerTheViewLooksPastTheLoad) {
    rig().distance = 22.0f;
    rig().height = 9.8f;
    rig().pitchAngle = 31.4f;
    // Where the middle of the view meets the ground, metres ahead of the truck along its heading.
    auto centreAhead = [&] {
        const glm::vec3 eye = view().transform().position();
        const glm::vec3 dir = view().transform().forward();
        const glm::vec3 ground = eye + dir * ((truck().transform().position().y - eye.y) / dir.y);
        return viewFromTruckOf(ground).z;
    };
    seconds(3);
    EXPECT_LT(centreAhead(), 0.0f);  // alone, the preset looks at where a trailer would be
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    seconds(4);
    const glm::vec3 hauling = viewFromTruck();
    EXPECT_NEAR(hauling.z, -rig().distance - rig().haulDistance + rig().haulLookAhead, 0.3f);
    EXPECT_NEAR(hauling.y, rig().height + rig().haulHeight, 0.3f);
    EXPECT_NEAR(view().transform().eulerAngles().x, 31.4f, 0.05f);
    EXPECT_GT(centreAhead(), 0.0f);
    controller().detachTrailer();
    seconds(4);
    EXPECT_NEAR(viewFromTruck().z, -rig().distance, 0.3f);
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

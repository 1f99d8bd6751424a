#include "game/level/set_driving_controls.h"

#include "tests/game/level/level_fixture.h"

namespace level_testing {
namespace {

using SetDrivingControlsTest = LevelFixture;

TEST_F(SetDrivingControlsTest, SwitchesAllFivePiecesBothWays) {
    build();
    frames(1);
    SetDrivingControls(false);
    EXPECT_FALSE(drivingOn());
    SetDrivingControls(true);
    EXPECT_TRUE(drivingOn());
}

TEST_F(SetDrivingControlsTest, MissingPieceStopsAtItsStepAfterTheEarlierOnes) {
    build();
    frames(1);
    // Step 3 needs the view camera: without it steps 1 and 2 have happened, 4 and 5 not.
    engine.destroy(*viewCamera);
    frames(1);
    EXPECT_THROW(SetDrivingControls(false), eng::NullReference);
    EXPECT_FALSE(dashboard->enabled());
    EXPECT_FALSE(canvasButtons->enabled());
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_TRUE(gamePlay->ControlBtns->activeSelf());
}

TEST_F(SetDrivingControlsTest, ViewCameraIsTheFirstChildOfTheFirstChild) {
    build();
    frames(1);
    // A second camera further down the rig is not the view.
    GameObject& extra = make("Extra", &truckLoad->Cam->gameObject().child(0).child(0));
    auto& other = extra.addComponent<eng::Camera>();
    SetDrivingControls(false);
    EXPECT_FALSE(viewCamera->enabled());
    EXPECT_TRUE(other.enabled());
}

}  // namespace
}  // namespace level_testing

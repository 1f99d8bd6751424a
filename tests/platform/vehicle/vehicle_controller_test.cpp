// The truck on the test track: driving, braking, steering, the can-control switch, the
// kinematic switch, the input sources and drag.

#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::heading;
using track_test::headingDelta;
using track_test::TestTrack;

class VehicleControllerTest : public TestTrack {
protected:
    /// Full throttle until `kmh` is reached; returns the seconds it took.
    double accelerateTo(float kmh) {
        controller().setInput(1, 0, 0);
        return until([&] { return controller().speedKmh() >= kmh; }, 60.0);
    }
};

TEST_F(VehicleControllerTest, SettlesOnItsWheels) {
    seconds(2);
    EXPECT_EQ(controller().wheelsOnGround(), 6);
    const glm::vec3 settled = truck().transform().position();
    EXPECT_NEAR(settled.y, 0.0f, 0.05f);
    seconds(1);
    EXPECT_LT(glm::length(truck().transform().position() - settled), 0.01f);
    EXPECT_LT(controller().speedKmh(), 0.1f);
}

TEST_F(VehicleControllerTest, AcceleratesLikeAHeavyTruck) {
    seconds(1);
    const double toFifty = accelerateTo(50);
    // Not a toy car: several seconds to 50 km/h, and up through the gears.
    EXPECT_GT(toFifty, 4.0);
    EXPECT_LT(toFifty, 12.0);
    EXPECT_GE(controller().gear(), 3);
    EXPECT_GT(truck().transform().position().z, 25.0f);
    EXPECT_NEAR(truck().transform().position().x, 0.0f, 0.2f);  // straight on
    EXPECT_GT(controller().rpm(), controller().idleRpm);
}

TEST_F(VehicleControllerTest, KeepsUnderItsTopSpeed) {
    auto& vc = controller();
    vc.maxSpeed = 40.0f;
    seconds(1);
    vc.setInput(1, 0, 0);
    seconds(15);
    EXPECT_LT(vc.speedKmh(), 42.0f);
    EXPECT_GT(vc.speedKmh(), 35.0f);
}

TEST_F(VehicleControllerTest, BrakesToAStopAndHolds) {
    seconds(1);
    ASSERT_GT(accelerateTo(50), 0.0);
    controller().setInput(0, 1, 0);
    const float z0 = truck().transform().position().z;
    const double stopTime = until([&] { return controller().speedKmh() < 0.5f; }, 10.0);
    EXPECT_GT(stopTime, 1.0);  // heavy: no instant stop
    EXPECT_LT(stopTime, 4.0);
    const float stoppingDistance = truck().transform().position().z - z0;
    EXPECT_GT(stoppingDistance, 8.0f);
    EXPECT_LT(stoppingDistance, 30.0f);
    // A driver program's brake only brakes: the truck stays put, it does not back up.
    const glm::vec3 stopped = truck().transform().position();
    seconds(3);
    EXPECT_LT(glm::length(truck().transform().position() - stopped), 0.05f);
    EXPECT_EQ(controller().gear(), 1);
}

TEST_F(VehicleControllerTest, TurnsBothWays) {
    struct Case {
        float steer;
        float sign;  // of the heading change and of the sideways drift
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
        place({0, 0.02f, 0}, 0.0f);
        seconds(1);
        controller().setInput(0.6f, 0, c.steer);
        seconds(4);
        const float turned = headingDelta(0.0f, heading(truck()));
        EXPECT_GT(turned * c.sign, 45.0f) << "steer " << c.steer;
        EXPECT_GT(truck().transform().position().x * c.sign, 3.0f) << "steer " << c.steer;
        EXPECT_NEAR(controller().steerAngle(), c.sign * controller().maxSteerAngle * 0.75f,
                    controller().maxSteerAngle * 0.3f);
        controller().setInput(0, 1, 0);
        seconds(4);
    }
}

TEST_F(VehicleControllerTest, CanControlOffIgnoresEveryInputAndRollsToAStop) {
    seconds(1);
    controller().canControl = false;
    controller().setInput(1, 0, 1);
    input->queueKeyDown(eng::KeyCode::UpArrow);
    seconds(3);
    EXPECT_LT(controller().speedKmh(), 0.5f);
    EXPECT_EQ(controller().throttleInput(), 0.0f);

    // Moving when the switch goes off: no more drive, it rolls on and comes to a stop.
    input->queueKeyUp(eng::KeyCode::UpArrow);
    controller().canControl = true;
    ASSERT_GT(accelerateTo(40), 0.0);
    controller().canControl = false;
    const float headingBefore = heading(truck());
    frames(30);
    EXPECT_GT(controller().speedKmh(), 30.0f);  // rolling, not braked
    EXPECT_LT(controller().speedKmh(), 40.0f);
    EXPECT_GT(until([&] { return controller().speedKmh() < 0.5f; }, 40.0), 0.0);
    EXPECT_NEAR(headingDelta(headingBefore, heading(truck())), 0.0f,
                1.0f);  // the steer input never reached it
}

TEST_F(VehicleControllerTest, KinematicTruckStaysAndResumesOnUnfreeze) {
    seconds(1);
    ASSERT_GT(accelerateTo(30), 0.0);
    body().setKinematic(true);
    frames(1);
    const glm::vec3 frozen = truck().transform().position();
    seconds(3);  // throttle still held
    EXPECT_EQ(truck().transform().position(), frozen);
    EXPECT_EQ(controller().speedKmh(), 0.0f);

    body().setKinematic(false);
    seconds(3);
    EXPECT_GT(truck().transform().position().z, frozen.z + 3.0f);
    EXPECT_NEAR(truck().transform().position().y, frozen.y, 0.1f);  // it went on from where it stood
    EXPECT_GT(controller().speedKmh(), 10.0f);
}

TEST_F(VehicleControllerTest, KeyboardDrivesSteersAndReverses) {
    seconds(1);
    input->queueKeyDown(eng::KeyCode::UpArrow);
    input->queueKeyDown(eng::KeyCode::RightArrow);
    seconds(3);
    EXPECT_GT(controller().speedKmh(), 10.0f);
    EXPECT_GT(headingDelta(0.0f, heading(truck())), 10.0f);
    input->queueKeyUp(eng::KeyCode::UpArrow);
    input->queueKeyUp(eng::KeyCode::RightArrow);
    // The down arrow brakes, and held at a standstill it backs up.
    input->queueKeyDown(eng::KeyCode::DownArrow);
    seconds(6);
    EXPECT_EQ(controller().gearLabel(), "R");
    EXPECT_LT(controller().speed(), -1.0f);
    input->queueKeyUp(eng::KeyCode::DownArrow);
    // Space is the hand brake.
    input->queueKeyDown(eng::KeyCode::Space);
    EXPECT_GT(until([&] { return std::abs(controller().speed()) < 0.1f; }, 5.0), 0.0);
}

TEST_F(VehicleControllerTest, MobileButtonsDriveOnlyWhileEnabled) {
    auto& buttons = engine.createObject("Canvas").addComponent<MobileButtons>();
    seconds(1);
    buttons.Press("gas");
    seconds(3);
    const float moving = controller().speedKmh();
    EXPECT_GT(moving, 10.0f);
    buttons.setEnabled(false);  // drops the held pedal
    seconds(1);
    EXPECT_LT(controller().speedKmh(), moving);
    EXPECT_EQ(controller().throttleInput(), 0.0f);
    buttons.setEnabled(true);
    EXPECT_FALSE(buttons.held(MobileButtons::Control::Gas));
}

TEST_F(VehicleControllerTest, GameDragSettingsChangeHowFarItCoasts) {
    struct Case {
        float drag;
        float coasted = 0.0f;
    };
    Case cases[] = {{0.05f}, {0.5f}};
    for (Case& c : cases) {
        place({0, 0.02f, -150}, 0.0f);
        seconds(1);
        body().drag = 0.05f;
        ASSERT_GT(accelerateTo(50), 0.0);
        body().drag = c.drag;  // GasPress / GasRelease
        controller().setInput(0, 0, 0);
        const float z0 = truck().transform().position().z;
        ASSERT_GT(until([&] { return controller().speedKmh() < 5.0f; }, 120.0), 0.0);
        c.coasted = truck().transform().position().z - z0;
    }
    EXPECT_GT(cases[0].coasted, 2.0f * cases[1].coasted);
}

TEST_F(VehicleControllerTest, ClimbsTheRamp) {
    place({-40, 0.02f, 5}, 0.0f);
    seconds(1);
    controller().setInput(0.8f, 0, 0);
    float highest = 0.0f;
    until(
        [&] {
            highest = std::max(highest, truck().transform().position().y);
            return truck().transform().position().z > 75.0f;
        },
        30.0);
    EXPECT_NEAR(highest, 2.5f, 0.3f);
    EXPECT_EQ(controller().wheelsOnGround(), 6);
}

TEST_F(VehicleControllerTest, PosesItsWheelModels) {
    seconds(1);
    eng::GameObject* front = controller().wheelModels.at(0).get();
    ASSERT_NE(front, nullptr);
    // The front left wheel sits left of the truck's middle, ahead of it, at about its radius.
    const glm::vec3 local = truck().transform().inverseTransformPoint(front->transform().position());
    EXPECT_NEAR(local.x, -controller().trackWidth / 2, 0.05f);
    EXPECT_NEAR(local.z, controller().axles[0], 0.05f);
    EXPECT_NEAR(local.y, controller().wheelRadius, 0.1f);
}

// A game controller drives through the same actions as the keyboard: the right trigger is
// gas, the left stick steers, the left trigger brakes; a controller's own binding replaces
// the default for that controller only.
TEST_F(VehicleControllerTest, AGameControllerDrivesThroughTheActionsTheKeyboardUses) {
    const std::string pad = "03000000de280000ff11000001000000";
    input->queuePadAxis(pad, eng::PadAxis::RightTrigger, 1.0f);
    input->queuePadAxis(pad, eng::PadAxis::LeftX, -1.0f);
    seconds(4);
    EXPECT_GT(controller().speedKmh(), 15.0f);
    EXPECT_LT(headingDelta(0.0f, heading(truck())), -20.0f) << "the stick to the left turns left";
    EXPECT_LT(controller().steerAngle(), 0.0f);

    input->queuePadAxis(pad, eng::PadAxis::RightTrigger, 0.0f);
    input->queuePadAxis(pad, eng::PadAxis::LeftX, 0.0f);
    input->queuePadAxis(pad, eng::PadAxis::LeftTrigger, 1.0f);
    EXPECT_GE(until([&] { return controller().speedKmh() < 0.5f; }, 20.0), 0.0) << "the left trigger brakes";
    input->queuePadAxis(pad, eng::PadAxis::LeftTrigger, 0.0f);
    frames(1);

    // Gas rebound to A on this controller: the trigger no longer drives, A does.
    eng::InputActions::bindPad(VehicleActions::kGas, pad, eng::PadControl::button(eng::PadButton::A));
    input->queuePadAxis(pad, eng::PadAxis::RightTrigger, 1.0f);
    seconds(1);
    EXPECT_EQ(controller().throttleInput(), 0.0f);
    input->queuePadButton(pad, eng::PadButton::A, true);
    seconds(1);
    EXPECT_EQ(controller().throttleInput(), 1.0f);
    EXPECT_EQ(eng::InputActions::pad(VehicleActions::kGas, "another controller").name(), "RightTrigger+");
    eng::InputActions::resetToDefaults();
}

}  // namespace

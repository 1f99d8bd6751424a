// The dashboard's readouts, the on-screen controls and the global input mode.

#include "engine/core/statics.h"
#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::TestTrack;

class DashboardTest : public TestTrack {
protected:
    // The input mode is static and outlives each test's engine, so a test that ends in wheel mode
    // would otherwise hand that mode to the next one.
    void TearDown() override { MobileControllerMode::set(MobileControllerMode::TouchScreen); }
};

TEST_F(DashboardTest, ShowsSpeedGearAndRpmOfTheTruck) {
    auto& canvas = engine.createObject("Canvas");
    auto& dash = canvas.addComponent<DashboardDisplay>();
    auto& speed = engine.createObject("Speed", &canvas).addComponent<eng::Text>();
    auto& gear = engine.createObject("Gear", &canvas).addComponent<eng::Text>();
    auto& rpm = engine.createObject("Rpm", &canvas).addComponent<eng::Text>();
    dash.speedText = &speed;
    dash.gearText = &gear;
    dash.rpmText = &rpm;
    // The truck has had no input yet, so after this second the speed must read "0", and the
    // dashboard has had frames in which to find the vehicle nobody assigned to it.
    seconds(1);
    EXPECT_EQ(dash.vehicle.get(), &controller());  // found by itself
    EXPECT_EQ(speed.text(), "0");
    controller().setInput(1, 0, 0);
    seconds(6);
    // The readout is a whole number rounded to the nearest, not cut off: 42.6 km/h has to show as
    // 43.
    EXPECT_EQ(dash.speed(), static_cast<int>(std::lround(controller().speedKmh())));
    EXPECT_GT(dash.speed(), 30);
    EXPECT_EQ(speed.text(), std::to_string(dash.speed()));
    EXPECT_EQ(gear.text(), controller().gearLabel());
    EXPECT_EQ(rpm.text(), std::to_string(dash.rpm()));
    // The rpm readout moves in steps of ten, so its last digit is always 0.
    EXPECT_EQ(dash.rpm() % 10, 0);
}

TEST_F(DashboardTest, EnabledFlagShowsAndHidesItsPanel) {
    auto& canvas = engine.createObject("Canvas");
    auto& dash = canvas.addComponent<DashboardDisplay>();
    auto& panel = engine.createObject("Panel", &canvas);
    dash.panel = &panel;
    // No frame is stepped between the switch and the check, so the panel has to follow the flag at
    // once.
    dash.setEnabled(false);
    EXPECT_FALSE(panel.activeSelf());
    dash.setEnabled(true);
    EXPECT_TRUE(panel.activeSelf());
    // A panel that is the dashboard's own object is never switched off with it.
    dash.panel = &canvas;
    dash.setEnabled(false);
    EXPECT_TRUE(canvas.activeSelf());
}

// The pointers do not own anything: the objects and the component belong to the engine and are
// valid only as long as it is.
struct Controls {
    MobileButtons* buttons;
    eng::GameObject *gas, *brake, *left, *right, *wheel;
};

Controls makeControls(eng::Engine& engine) {
    auto& canvas = engine.createObject("DrivingCanvas");
    Controls c{};
    c.gas = &engine.createObject("Gas", &canvas);
    c.brake = &engine.createObject("Brake", &canvas);
    c.left = &engine.createObject("Left", &canvas);
    c.right = &engine.createObject("Right", &canvas);
    c.wheel = &engine.createObject("Wheel", &canvas);
    auto& b = canvas.addComponent<MobileButtons>();
    b.gasButton = c.gas;
    b.brakeButton = c.brake;
    b.leftButton = c.left;
    b.rightButton = c.right;
    b.steeringWheel = c.wheel;
    // Switching off and on comes after the five assignments, so that whatever enabling does to the
    // controls is done with all of them set; when the component was added the fields were still
    // empty.
    b.setEnabled(false);
    b.setEnabled(true);
    c.buttons = &b;
    return c;
}

TEST_F(DashboardTest, ModeChoosesArrowsOrWheel) {
    Controls c = makeControls(engine);
    frames(1);
    EXPECT_TRUE(c.left->activeSelf());
    EXPECT_TRUE(c.right->activeSelf());
    EXPECT_FALSE(c.wheel->activeSelf());

    MobileControllerMode::set(MobileControllerMode::SteeringWheel);
    // The number matters as well as the name, since the named static takes and gives the mode as
    // the text "2".
    EXPECT_EQ(static_cast<int>(MobileControllerMode::current()), 2);
    // The mode change reaches the visible controls through a frame, so one is stepped before
    // looking at them.
    frames(1);
    EXPECT_FALSE(c.left->activeSelf());
    EXPECT_TRUE(c.wheel->activeSelf());
    EXPECT_TRUE(c.gas->activeSelf());
    // In wheel mode the arrows give nothing and the wheel steers.
    c.buttons->Press("right");
    EXPECT_EQ(c.buttons->input().steer, 0.0f);
    // Steering is the wheel angle as a share of 270 degrees, negative to the left: -135 / 270 =
    // -0.5.
    c.buttons->setWheelAngle(-135.0f);
    EXPECT_FLOAT_EQ(c.buttons->input().steer, -0.5f);
    c.buttons->setHeld(MobileButtons::Control::Wheel, false);
    seconds(1);
    EXPECT_EQ(c.buttons->wheelAngle(), 0.0f);  // let go, it turns back

    MobileControllerMode::set(MobileControllerMode::TouchScreen);
    frames(1);
    EXPECT_TRUE(c.left->activeSelf());
    EXPECT_FALSE(c.wheel->activeSelf());
    // The "right" pressed in wheel mode was never released, yet a full -1 is expected here, so
    // that press must not cancel against this one.
    c.buttons->Press("left");
    EXPECT_EQ(c.buttons->input().steer, -1.0f);
}

TEST_F(DashboardTest, AWheelSliderTurnsTheWheelAndFollowsItBack) {
    Controls c = makeControls(engine);
    MobileControllerMode::set(MobileControllerMode::SteeringWheel);
    frames(1);
    auto& slider = c.wheel->addComponent<eng::Slider>();
    slider.setRange(-270, 270);
    // The two components split the gesture: the slider reports the angle through SetWheel, and the
    // hold button reports letting go through Release with the argument "wheel".
    slider.bind(&c.buttons->gameObject(), "MobileButtons", "SetWheel");
    auto& hold = c.wheel->addComponent<eng::HoldButton>();
    hold.bind(&c.buttons->gameObject(), "MobileButtons", "", "Release", "wheel");

    // The pointer goes down before the slider moves, as with a real finger, and stays down for the
    // half second in which the wheel must not turn back.
    ASSERT_TRUE(hold.pointerDown());
    slider.setValue(135.0f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(c.buttons->input().steer, 0.5f) << "held where it was turned";
    EXPECT_FLOAT_EQ(slider.value(), 135.0f);
    hold.pointerUp();
    seconds(1);
    EXPECT_EQ(c.buttons->wheelAngle(), 0.0f);
    // Nobody sets the slider after 135, so reaching 0 means that the wheel's return is written
    // back to it.
    EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(DashboardTest, AHeldPedalDrivesUntilLetGoOrHidden) {
    Controls c = makeControls(engine);
    auto& pedal = c.gas->addComponent<eng::HoldButton>();
    pedal.bind(&c.buttons->gameObject(), "MobileButtons", "Press", "Release", "gas");
    ASSERT_TRUE(pedal.pointerDown());
    frames(3);
    EXPECT_EQ(MobileButtons::combined().throttle, 1.0f);
    pedal.pointerUp();
    // No frame runs between letting go and this check, so a release has to take effect
    // immediately.
    EXPECT_EQ(MobileButtons::combined().throttle, 0.0f);
    ASSERT_TRUE(pedal.pointerDown());
    // The pedal sits on the gas object, which is hidden along with the controls, so the hold must
    // end without any pointerUp. Otherwise the throttle would still be on when the controls
    // return.
    c.buttons->setEnabled(false);  // the controls go away (a cut-scene): nothing stays pressed
    EXPECT_FALSE(pedal.held());
    c.buttons->setEnabled(true);
    EXPECT_EQ(MobileButtons::combined().throttle, 0.0f);
}

TEST_F(DashboardTest, DisablingHidesEveryControlAndDropsItsInput) {
    Controls c = makeControls(engine);
    c.buttons->Press("gas");
    // Gas and brake are held together, and the throttle still reads 1, so the brake does not take
    // away from it.
    c.buttons->Press("brake");
    EXPECT_EQ(MobileButtons::combined().throttle, 1.0f);
    c.buttons->setEnabled(false);
    // The wheel is already hidden in touch mode; it is in the list so that disabling is checked
    // not to bring it up.
    for (eng::GameObject* o : {c.gas, c.brake, c.left, c.right, c.wheel})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(MobileButtons::combined().throttle, 0.0f);
    c.buttons->Press("gas");  // ignored while disabled
    EXPECT_FALSE(c.buttons->held(MobileButtons::Control::Gas));
    // Enabling again shows that neither the presses dropped by disabling nor the one ignored
    // meanwhile was kept for later.
    c.buttons->setEnabled(true);
    EXPECT_TRUE(c.gas->activeSelf());
    EXPECT_EQ(MobileButtons::combined().throttle, 0.0f);
}

TEST_F(DashboardTest, PressAndReleaseByNameAndNothingElse) {
    Controls c = makeControls(engine);
    struct Case {
        const char* name;
        MobileButtons::Control control;
    };
    // Each control is released before the next is pressed, so every check sees one name acting on
    // its own control.
    for (const Case k :
         {Case{"gas", MobileButtons::Control::Gas}, Case{"brake", MobileButtons::Control::Brake},
          Case{"left", MobileButtons::Control::Left}, Case{"right", MobileButtons::Control::Right}}) {
        c.buttons->Press(k.name);
        EXPECT_TRUE(c.buttons->held(k.control)) << k.name;
        c.buttons->Release(k.name);
        EXPECT_FALSE(c.buttons->held(k.control)) << k.name;
    }
    c.buttons->Press("Gas");  // names are exact
    EXPECT_FALSE(c.buttons->held(MobileButtons::Control::Gas));
}

TEST(MobileControllerModeTest, NamedStaticReadsAndSets) {
    // There is no fixture here to load the track, so the registration loadTrack would do is called
    // directly before the named static is looked up.
    registerVehicleComponents();
    ASSERT_TRUE(eng::Statics::has("MobileControllerMode.mode"));
    EXPECT_TRUE(eng::Statics::set("MobileControllerMode.mode", "2"));
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::SteeringWheel);
    EXPECT_EQ(eng::Statics::get("MobileControllerMode.mode"), "2");
    // A value refused through the named static leaves the mode as it was, unlike the out-of-range
    // value below, which falls back to TouchScreen.
    EXPECT_FALSE(eng::Statics::set("MobileControllerMode.mode", "1"));
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::SteeringWheel);
    // Ending in TouchScreen also leaves the global mode at the value the fixture's TearDown
    // restores, which this plain test does not run.
    MobileControllerMode::set(static_cast<MobileControllerMode::Mode>(7));
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::TouchScreen);
}

}  // namespace

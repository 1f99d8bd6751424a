// Actions and their bindings: keys and a controller control by name, the player's bindings
// over the defaults, kept apart per controller, and how analog controls count.

#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Checks how named actions turn key and controller input into a strength and a pressed flag. The
// constructor adds an input system to the engine, empties the shared action table and declares two
// actions, so tests start from the same defaults. Tests queue events on `input`, run frame() to
// apply them, and then read the result through Input.
class InputActionsTest : public ::testing::Test {
protected:
    InputActionsTest() {
        engine.addSystem(input);
        InputActions::clearForTests();
        InputActions::declare(
            "Gas", {{KeyCode::UpArrow, KeyCode::W}, PadControl::axisPositive(PadAxis::RightTrigger)});
        InputActions::declare("Left", {{KeyCode::LeftArrow}, PadControl::axisNegative(PadAxis::LeftX)});
    }
    // The action table is static, not owned by this fixture's engine, so without this the
    // declarations would outlive the test.
    ~InputActionsTest() override { InputActions::clearForTests(); }
    void frame() { engine.step(1.0 / 60); }

    Engine engine;
    std::shared_ptr<InputSystem> input = std::make_shared<InputSystem>();
};

TEST_F(InputActionsTest, ControlNamesReadBackAsTheSameControl) {
    for (const PadControl c : {PadControl::button(PadButton::A), PadControl::button(PadButton::DpadRight),
                               PadControl::axisPositive(PadAxis::RightTrigger),
                               PadControl::axisNegative(PadAxis::LeftY), PadControl{}})
        EXPECT_EQ(PadControl::parse(c.name()), c) << c.name();
    EXPECT_EQ(PadControl::button(PadButton::Start).name(), "Start");
    EXPECT_EQ(PadControl::axisNegative(PadAxis::LeftX).name(), "LeftX-");
    // Among these are an axis without its sign, an axis with an unknown sign and a button that
    // wrongly carries one.
    for (const char* bad : {"a", "LeftX", "LeftX*", "Trigger+", "Start+"})
        EXPECT_FALSE(PadControl::parse(bad)) << bad;
}

TEST_F(InputActionsTest, ThePlayersBindingsReplaceTheDefaultsUntilReset) {
    EXPECT_EQ(InputActions::actions(), (std::vector<std::string>{"Gas", "Left"}));
    InputActions::bindKeys("Gas", {KeyCode::I});
    InputActions::bindPad("Gas", "pad-1", PadControl::button(PadButton::A));
    EXPECT_EQ(InputActions::keys("Gas"), std::vector<int>{KeyCode::I});
    EXPECT_EQ(InputActions::pad("Gas", "pad-1"), PadControl::button(PadButton::A));
    // The binding was stored for pad-1 alone, so another controller id still falls back to the
    // default.
    EXPECT_EQ(InputActions::pad("Gas", "pad-2"), PadControl::axisPositive(PadAxis::RightTrigger));

    input->queueKeyDown(KeyCode::UpArrow);
    frame();
    EXPECT_EQ(Input::action("Gas"), 0.0f) << "the old key no longer counts";
    input->queueKeyDown(KeyCode::I);
    frame();
    EXPECT_EQ(Input::action("Gas"), 1.0f);

    InputActions::resetToDefaults();
    EXPECT_EQ(InputActions::keys("Gas"), (std::vector<int>{KeyCode::UpArrow, KeyCode::W}));
    EXPECT_EQ(InputActions::pad("Gas", "pad-1"), PadControl::axisPositive(PadAxis::RightTrigger));
}

TEST_F(InputActionsTest, AnalogControlsCountPastTheDeadZoneAndPressAtTheThreshold) {
    struct Step {
        float stick;     // LeftX
        float strength;  // of "Left"
        bool down;
    };
    // Half strength at -0.6 and full strength at -1 fit a linear scale past a dead zone of 0.2:
    // (0.6 - 0.2) / 0.8 = 0.5. The rows share one input system, so their order matters: the last
    // press counts as new because the row before it let go.
    const Step steps[] = {
        {-0.1f, 0.0f, false},  // resting
        {-0.6f, 0.5f, true},   // past the threshold: pressed once
        {-1.0f, 1.0f, false},  // held
        {0.8f, 0.0f, false},   // the other way
        {-0.6f, 0.5f, true},   // pressed again
    };
    for (const Step& s : steps) {
        input->queuePadAxis("pad-1", PadAxis::LeftX, s.stick);
        frame();
        EXPECT_NEAR(Input::action("Left"), s.strength, 1e-5f) << s.stick;
        EXPECT_EQ(Input::actionDown("Left"), s.down) << s.stick;
    }
    EXPECT_EQ(Input::action("No such action"), 0.0f);
}

}  // namespace
}  // namespace eng

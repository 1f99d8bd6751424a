// The names the player reads for keys and controller controls.

#include "game/frontend/control_names.h"

#include <gtest/gtest.h>

namespace {

using eng::KeyCode;
using eng::PadAxis;
using eng::PadButton;
using eng::PadControl;

TEST(ControlsPageNames, KeysAndControlsReadAsThePlayerKnowsThem) {
    struct Case {
        // Plain int, because printable keys are given by their character, such as 'w', and the
        // others by a KeyCode constant.
        int key;
        const char* name;
    };
    // Letters are shown in upper case, and a code without a name falls back to its number, as 400
    // does with "Key 400".
    const Case keys[] = {{'w', "W"},
                         {KeyCode::UpArrow, "Up arrow"},
                         {KeyCode::Escape, "Escape"},
                         {KeyCode::Space, "Space"},
                         {'5', "5"},
                         {KeyCode::LeftShift, "Left Shift"},
                         {400, "Key 400"}};
    for (const Case& c : keys) EXPECT_EQ(keyDisplayName(c.key), c.name) << c.key;
    // A stick's name includes the direction of the push, while a trigger's does not.
    EXPECT_EQ(padDisplayName(PadControl::axisNegative(PadAxis::LeftX)), "Left stick left");
    EXPECT_EQ(padDisplayName(PadControl::axisPositive(PadAxis::RightTrigger)), "Right trigger");
    EXPECT_EQ(padDisplayName(PadControl::button(PadButton::DpadUp)), "D-pad up");
    // A default-constructed control means that nothing is bound.
    EXPECT_EQ(padDisplayName(PadControl{}), "none");
}

}  // namespace

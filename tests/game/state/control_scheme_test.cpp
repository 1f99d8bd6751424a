// The control rule: stored choice and the vehicle package's input mode move together.

#include "game/state/control_scheme.h"

#include "../fresh_prefs.h"
#include "game/state/controller_mode.h"
#include "platform/vehicle/mobile_controller_mode.h"

#include <gtest/gtest.h>

namespace {

// The two numberings differ: the wheel is stored as 1 while its input mode is 2, so one cannot
// simply be cast to the other. Both directions are applied, since a mode left from the first call
// would otherwise go unnoticed.
TEST(ControlRule, ApplyStoresTheChoiceAndSelectsTheInputMode) {
    FreshPrefs prefs;
    ControlSchemes::apply(ControlScheme::SteeringWheel);
    EXPECT_EQ(eng::Prefs::getInt("control"), 1);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::SteeringWheel);
    ControlSchemes::apply(ControlScheme::Arrows);
    EXPECT_EQ(eng::Prefs::getInt("control"), 0);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::TouchScreen);
}

TEST(ControlRule, LevelStartAlwaysGoesBackToArrows) {
    FreshPrefs prefs;
    ControlSchemes::apply(ControlScheme::SteeringWheel);
    ControlSchemes::resetForLevelStart();
    EXPECT_EQ(ControlSchemes::stored(), 0);
    // A missing key also reads as 0, so this shows that the reset writes the choice rather than
    // removing it.
    EXPECT_TRUE(prefs.store().hasKey("control"));
    EXPECT_EQ(selectedControllerMode(), ControllerMode::TouchScreen);
}

// The game's enum and the package's are separate types that must agree by number; renumbering
// either one breaks this test.
TEST(ControlRule, InputModesKeepThePackagesNumbers) {
    EXPECT_EQ(static_cast<int>(ControllerMode::TouchScreen),
              static_cast<int>(MobileControllerMode::TouchScreen));
    EXPECT_EQ(static_cast<int>(ControllerMode::SteeringWheel),
              static_cast<int>(MobileControllerMode::SteeringWheel));
    EXPECT_EQ(static_cast<int>(ControllerMode::SteeringWheel), 2);
}

TEST(ControlRule, SelectingSwitchesTheVehiclePackagesMode) {
    selectControllerMode(ControllerMode::SteeringWheel);
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::SteeringWheel);
    selectControllerMode(ControllerMode::TouchScreen);
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::TouchScreen);
    // Changed from the package's side this time: selectedControllerMode has to follow it, not a
    // copy remembered from the last selectControllerMode.
    MobileControllerMode::set(MobileControllerMode::SteeringWheel);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::SteeringWheel);
    // The mode is process-wide and FreshPrefs is not used here, so the test puts touch back
    // itself.
    MobileControllerMode::set(MobileControllerMode::TouchScreen);
}

TEST(ControlRule, TheSwitchTogglesOnlyBetweenZeroAndOne) {
    EXPECT_EQ(ControlSchemes::toggledFrom(0), ControlScheme::SteeringWheel);
    EXPECT_EQ(ControlSchemes::toggledFrom(1), ControlScheme::Arrows);
    // Other numbers give no scheme at all, not a default. That includes 2, which is the wheel's
    // input mode but not a stored choice.
    for (int other : {2, -1, 7}) EXPECT_FALSE(ControlSchemes::toggledFrom(other).has_value()) << other;
}

}  // namespace

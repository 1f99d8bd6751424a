/*
 * Translates the game's input mode to the package's global one and back, caching nothing. When
 * read back, any package mode other than SteeringWheel counts as TouchScreen.
 */
#include "game/state/controller_mode.h"

#include "platform/vehicle/mobile_controller_mode.h"

void selectControllerMode(ControllerMode mode) {
    MobileControllerMode::set(mode == ControllerMode::SteeringWheel ? MobileControllerMode::SteeringWheel
                                                                    : MobileControllerMode::TouchScreen);
}

ControllerMode selectedControllerMode() {
    return MobileControllerMode::current() == MobileControllerMode::SteeringWheel
               ? ControllerMode::SteeringWheel
               : ControllerMode::TouchScreen;
}

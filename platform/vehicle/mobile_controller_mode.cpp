/*
 * Keeps one mode for the whole process in a function-local static; set() and current() both turn
 * anything but SteeringWheel into TouchScreen, and bindStatic() offers the same pair as text.
 */
#include "platform/vehicle/mobile_controller_mode.h"

#include "engine/core/statics.h"

int& MobileControllerMode::value() {
    static int mode = TouchScreen;
    return mode;
}

MobileControllerMode::Mode MobileControllerMode::current() {
    return value() == SteeringWheel ? SteeringWheel : TouchScreen;
}

void MobileControllerMode::set(Mode mode) { value() = mode == SteeringWheel ? SteeringWheel : TouchScreen; }

void MobileControllerMode::bindStatic() {
    eng::Statics::add(
        "MobileControllerMode.mode", [] { return std::to_string(static_cast<int>(current())); },
        [](const std::string& text) {
            // Takes the number or the exact name; other text, "1" included, returns false and
            // leaves the mode unchanged.
            if (text == "0" || text == "TouchScreen")
                set(TouchScreen);
            else if (text == "2" || text == "SteeringWheel")
                set(SteeringWheel);
            else
                return false;
            return true;
        });
}

#include "game/state/controller_mode.h"

namespace {
// Holds the mode until the vehicle package's `MobileControllerMode` is available; then
// these two functions forward to it.
ControllerMode current = ControllerMode::TouchScreen;
}  // namespace

void selectControllerMode(ControllerMode mode) { current = mode; }

ControllerMode selectedControllerMode() { return current; }

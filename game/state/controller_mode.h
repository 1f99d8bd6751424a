#pragma once
// The vehicle package's global input mode (`MobileControllerMode`), as the game selects
// it. Game code goes through these two functions, so the driving-control rule has one
// place that talks to the package.

/// Input modes, numbered as the vehicle package numbers them.
enum class ControllerMode { TouchScreen = 0, SteeringWheel = 2 };

/// Selects the global input mode at once.
void selectControllerMode(ControllerMode mode);
/// The global input mode in force.
ControllerMode selectedControllerMode();

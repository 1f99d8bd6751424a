#pragma once
// The control rule: which control scheme (arrow buttons or steering wheel) is stored under
// "control" and selected as the vehicle package's input mode. The menu chooses freely; the
// level scene always begins with the arrow buttons and its switch toggles between the two.
// (Whether the driver has the truck at all is SetDrivingControls, game/level.)

#include <optional>

enum class ControlScheme {
    Arrows = 0,         ///< on-screen arrow buttons, the package's TouchScreen mode
    SteeringWheel = 1,  ///< steering wheel, the package's SteeringWheel mode
};

namespace ControlSchemes {

/// Stores the choice under "control" (0 or 1) and selects the matching input mode.
void apply(ControlScheme scheme);
/// The level scene's start: arrows, whatever was chosen before.
inline void resetForLevelStart() { apply(ControlScheme::Arrows); }
/// What the in-level switch changes to from a stored "control" value: 0 → steering wheel,
/// 1 → arrows, anything else → nothing (empty).
std::optional<ControlScheme> toggledFrom(int stored);
/// The stored "control" value.
int stored();

}  // namespace ControlSchemes

#pragma once
// The control rule: which driving input is stored under "control" and selected in the
// vehicle package. The menu chooses freely; the level scene always begins with the arrow
// buttons and its switch toggles between the two.

#include <optional>

enum class DrivingControl {
    Arrows = 0,         ///< on-screen arrow buttons, the package's TouchScreen mode
    SteeringWheel = 1,  ///< steering wheel, the package's SteeringWheel mode
};

namespace DrivingControls {

/// Stores the choice under "control" (0 or 1) and selects the matching input mode.
void apply(DrivingControl control);
/// The level scene's start: arrows, whatever was chosen before.
inline void resetForLevelStart() { apply(DrivingControl::Arrows); }
/// What the in-level switch changes to from a stored "control" value: 0 → steering wheel,
/// 1 → arrows, anything else → nothing (empty).
std::optional<DrivingControl> toggledFrom(int stored);
/// The stored "control" value.
int stored();

}  // namespace DrivingControls

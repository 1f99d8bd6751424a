#pragma once
// The two settings of the driving camera that the game writes directly.

#include "game/level/vehicle_roles.h"

struct CameraPreset {
    float distance;    ///< metres behind the target
    float height;      ///< metres above it
    float pitchAngle;  ///< degrees
};

namespace CameraPresets {

/// With a trailer on the truck.
inline constexpr CameraPreset kTrailer{22.0f, 9.8f, 31.4f};
/// The truck alone.
inline constexpr CameraPreset kSolo{9.0f, 6.5f, 31.11f};

/// Writes `preset` into `camera`.
void apply(DrivingCamera& camera, const CameraPreset& preset);
/// Writes `preset` into the driving camera of TruckLoad::Instance.
void applyToDrivingCamera(const CameraPreset& preset);

}  // namespace CameraPresets

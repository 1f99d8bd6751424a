/*
 * Copies a preset's three values into a driving camera, either one passed in or the one reached
 * through TruckLoad::Instance, which must be set first.
 */
#include "game/level/camera_presets.h"

#include "game/level/truck_load.h"

namespace CameraPresets {

void apply(DrivingCamera& camera, const CameraPreset& preset) {
    camera.distance = preset.distance;
    camera.height = preset.height;
    camera.pitchAngle = preset.pitchAngle;
}

void applyToDrivingCamera(const CameraPreset& preset) { apply(*TruckLoad::Instance->Cam, preset); }

}  // namespace CameraPresets

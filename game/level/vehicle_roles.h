#pragma once
// The vehicle package's roles as the level scripts use them: VehicleController
// (canControl), DrivingCamera (distance, height, pitchAngle), DashboardDisplay and
// MobileButtons (shown while enabled), and the counter tween of the completion panel.

#include "platform/tween/counter_tween.h"
#include "platform/vehicle/vehicle.h"

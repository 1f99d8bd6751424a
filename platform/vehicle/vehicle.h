#pragma once
// The vehicle package in one include: the truck and its trailer, the chase camera, the
// dashboard, the on-screen controls and their global mode, and a route driver.

#include "platform/vehicle/dashboard_display.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/mobile_buttons.h"
#include "platform/vehicle/mobile_controller_mode.h"
#include "platform/vehicle/route_follower.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_sounds.h"

/// Adds VehicleController, Trailer, DrivingCamera, DashboardDisplay, MobileButtons,
/// RouteFollower and VehicleSounds to the component registry and names the static
/// "MobileControllerMode.mode".
void registerVehicleComponents();

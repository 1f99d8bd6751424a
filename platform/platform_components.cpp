/*
 * Runs the vehicle and tween registration functions, in that order.
 */
#include "platform/platform_components.h"

#include "platform/tween/counter_tween.h"
#include "platform/vehicle/vehicle.h"

void registerPlatformComponents() {
    registerVehicleComponents();
    registerTweenComponents();
}

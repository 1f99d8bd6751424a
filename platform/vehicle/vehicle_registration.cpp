/*
 * Registers the package's component types by class, then binds the controller mode's static and
 * declares the driving actions' default bindings.
 */
#include "engine/core/registry.h"
#include "platform/vehicle/vehicle.h"

void registerVehicleComponents() {
    auto& r = eng::ComponentRegistry::instance();
    r.add<VehicleController>();
    r.add<Trailer>();
    r.add<DrivingCamera>();
    r.add<DashboardDisplay>();
    r.add<MobileButtons>();
    r.add<RouteFollower>();
    r.add<VehicleSounds>();
    MobileControllerMode::bindStatic();
    declareVehicleActions();
}

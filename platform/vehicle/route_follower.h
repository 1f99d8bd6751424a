#pragma once
// A driver program: steers, accelerates and brakes a truck along a route of waypoint
// objects through the truck's own inputs (as a player would), and stops at the last one.
// Hauling a trailer it plans for the rig's swept path: slower into turns, and the cab swung
// out of each corner, as the trailer runs inside the cab's path.

#include "engine/core/component.h"

#include <vector>

class VehicleController;

/// Fields, in order: `vehicle` (unset: the VehicleController on this object), `waypoints`
/// (objects in the level, driven through in order; their current positions count),
/// `cruiseSpeed` (km/h, 30), `cornerSpeed` (km/h through a right-angle turn, 12),
/// `arrivalRadius` (metres from the last waypoint that count as there, 4), `lookAhead`
/// (metres along the route the driver aims ahead, 9).
///
/// It drives while enabled (and only while the truck's `canControl` is on, like any input);
/// disabling it takes its hands off the controls.
class RouteFollower : public eng::Component {
    ENG_COMPONENT(RouteFollower)
public:
    eng::Ref<VehicleController> vehicle;
    std::vector<eng::Ref<eng::GameObject>> waypoints;
    float cruiseSpeed = 30.0f;
    float cornerSpeed = 12.0f;
    float arrivalRadius = 4.0f;
    float lookAhead = 9.0f;

    /// True once the truck has stopped within `arrivalRadius` of the last waypoint.
    bool arrived() const { return arrived_; }
    /// Index of the waypoint the truck is heading for.
    size_t nextWaypoint() const { return next_; }
    /// Starts the route again from its first waypoint.
    void restart();

    int executionOrder() const override { return -10; }  // steer before the truck drives
    void reflect(eng::Fields& f) override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    VehicleController* truck();
    bool collectRoute(std::vector<glm::vec3>& points) const;

    size_t next_ = 0;
    bool arrived_ = false;
    bool hasStart_ = false;
    glm::vec3 start_{0.0f};
};

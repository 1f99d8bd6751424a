#pragma once
// The holder through which the level scene's scripts reach the player truck object and the
// driving camera. Published as `TruckLoad::Instance` when it starts.

#include "engine/core/component.h"
#include "game/level/vehicle_roles.h"
#include "game/state/scene_instance.h"

class TruckLoad : public eng::Component, public SceneInstance<TruckLoad> {
    ENG_COMPONENT(TruckLoad)
public:
    /// The player truck object that the set-up activates and places.
    eng::Ref<eng::GameObject> Truck1;
    /// The driving camera; its view camera is the first child of its first child.
    eng::Ref<DrivingCamera> Cam;

    /// Runs before PlayerCollisionControl's start, which reads the instance.
    int executionOrder() const override { return -10; }

    void Start() override;
    void reflect(eng::Fields& f) override;
};

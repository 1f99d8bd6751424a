/*
 * Pushes one value through components looked up afresh on each call, keeping no state of its own.
 * GamePlay, TruckLoad and PlayerCollisionControl must have published their instances before the
 * call.
 */
#include "game/level/set_driving_controls.h"

#include "engine/core/game_object.h"
#include "engine/render/render.h"
#include "game/level/game_play.h"
#include "game/level/player_collision_control.h"
#include "game/level/truck_load.h"
#include "game/level/vehicle_roles.h"

void SetDrivingControls(bool on) {
    eng::GameObject& canvas = *GamePlay::Instance->DrivingCanvas;
    eng::require(canvas.getComponent<DashboardDisplay>(), "DashboardDisplay on GamePlay.DrivingCanvas")
        .setEnabled(on);
    eng::require(canvas.getComponent<MobileButtons>(), "MobileButtons on GamePlay.DrivingCanvas")
        .setEnabled(on);

    eng::GameObject& view = TruckLoad::Instance->Cam->gameObject().child(0).child(0);
    eng::require(view.getComponent<eng::Camera>(), "Camera on the driving camera's view").setEnabled(on);

    eng::GameObject& player = *PlayerCollisionControl::Instance->Player;
    // Only this flag changes on the truck: the controller component stays enabled, unlike the
    // display and buttons, which are switched as components.
    eng::require(player.getComponent<VehicleController>(),
                 "VehicleController on PlayerCollisionControl.Player")
        .canControl = on;

    GamePlay::Instance->ControlBtns->setActive(on);
}

/*
 * Turns the truck's entry into a water volume into a level failure that follows after a delay.
 * OnTriggerEnter filters the collider and starts sinkSequence, a coroutine that does its switching
 * off in one go, waits once, then reports the failure through GamePlay.
 */
#include "game/objects/water_script.h"

#include "engine/core/game_object.h"
#include "game/level/game_play.h"
#include "game/level/player_collision_control.h"
#include "game/level/vehicle_roles.h"
#include "game/objects/freeze_player_truck.h"
#include "game/objects/object_tags.h"

// Only colliders tagged as the truck pass; isRig would also let a trailer start the sequence.
void WaterScript::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isPlayer(other)) return;
    startSequence(sinkSequence());
}

eng::Sequence WaterScript::sinkSequence() {
    PlayerCollisionControl::Instance->CrashSound->play();
    // The switch-off of the driving controls, without its camera step.
    eng::GameObject& canvas = *GamePlay::Instance->DrivingCanvas;
    eng::require(canvas.getComponent<DashboardDisplay>(), "DashboardDisplay on GamePlay.DrivingCanvas")
        .setEnabled(false);
    eng::require(canvas.getComponent<MobileButtons>(), "MobileButtons on GamePlay.DrivingCanvas")
        .setEnabled(false);
    eng::GameObject& player = *PlayerCollisionControl::Instance->Player;
    eng::require(player.getComponent<VehicleController>(),
                 "VehicleController on PlayerCollisionControl.Player")
        .canControl = false;
    GamePlay::Instance->ControlBtns->setActive(false);
    freezePlayerTruck();
    co_await eng::waitSeconds(kFailSeconds);
    // GamePlay::Instance is read again after the wait instead of being held in a local across it.
    GamePlay::Instance->LevelFail(GamePlay::FailCause::Water);
}

/*
 * Looks the truck up afresh on each call and makes its body kinematic; nothing here undoes that.
 */
#include "game/objects/freeze_player_truck.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level/player_collision_control.h"

void freezePlayerTruck() {
    eng::GameObject& player = *PlayerCollisionControl::Instance->Player;
    eng::require(player.getComponent<eng::Rigidbody>(), "Rigidbody on PlayerCollisionControl.Player")
        .setKinematic(true);
}

/*
 * Filters solid contacts down to hurdles and hands each one to a sequence that shows the crash at
 * once, waits, then fails the level. The sequence uses the GamePlay and PlayerCollisionControl
 * instances unchecked, so both must exist by then.
 */
#include "game/objects/collider_script.h"

#include "engine/physics/contact.h"
#include "game/level/game_play.h"
#include "game/level/level_arrays.h"
#include "game/level/player_collision_control.h"
#include "game/objects/freeze_player_truck.h"
#include "game/objects/object_tags.h"

using level_detail::element;

void ColliderScript::OnCollisionEnter(eng::Collision& collision) {
    // The other party: the object of its rigid body if it has one, else its collider's.
    eng::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag(object_tags::kHurdle)) return;
    startSequence(crashSequence());
}

eng::Sequence ColliderScript::crashSequence() {
    GamePlay::Instance->ControlBtns->setActive(false);
    freezePlayerTruck();
    PlayerCollisionControl::Instance->FinishCam->setActive(true);
    element(Spark, 0, "Spark").setActive(true);
    element(Spark, 1, "Spark").setActive(true);
    BombSound->play();
    // Everything above happens in the frame of the crash; only the failure itself is delayed.
    co_await eng::waitSeconds(kFailSeconds);
    GamePlay::Instance->LevelFail(GamePlay::FailCause::Crash);
}

void ColliderScript::reflect(eng::Fields& f) {
    // The minimum of two matches entries 0 and 1, which crashSequence reads.
    f.field("Spark", Spark, {.minLength = 2});
    f.field("LevelFailedTruck", LevelFailedTruck);
    f.field("BombSound", BombSound);
}

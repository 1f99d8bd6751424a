/*
 * Runs the finish as one sequence in three stages, slow motion, celebration and completion,
 * started by the player's entry.
 */
#include "game/objects/finish_line.h"

#include "engine/core/time.h"
#include "game/level/game_play.h"
#include "game/objects/freeze_player_truck.h"
#include "game/objects/object_tags.h"

void FinishLine::Start() { publishInstance(); }

void FinishLine::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isPlayer(other)) return;
    startSequence(finishSequence());
}

eng::Sequence FinishLine::finishSequence() {
    // Slow motion.
    GamePlay::Instance->ControlBtns->setActive(false);
    eng::Time::setTimeScale(kSlowMotionScale);
    co_await eng::waitSeconds(kSlowMotionSeconds);
    // Celebration.
    freezePlayerTruck();
    // The time scale is global and the waits count game time: left at 0.2, the 2.5 s celebration
    // would last 12.5 real seconds.
    eng::Time::setTimeScale(1.0f);
    WinningMusic->play();
    FinishParticles->setActive(true);
    Flag->setActive(true);
    co_await eng::waitSeconds(kCelebrationSeconds);
    // Completion.
    GamePlay::Instance->LevelComplete();
}

void FinishLine::reflect(eng::Fields& f) {
    f.field("FinishParticles", FinishParticles);
    f.field("Flag", Flag);
    f.field("WinningMusic", WinningMusic);
}

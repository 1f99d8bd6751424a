#include "game/objects/cut_scene_control.h"

#include "engine/core/game_object.h"
#include "game/level/set_driving_controls.h"

void CutSceneControl::Start() { startSequence(handOverSequence()); }

eng::Sequence CutSceneControl::handOverSequence() {
    co_await eng::waitSeconds(kCutSceneSeconds);
    Arrows->setActive(true);
    SetDrivingControls(true);
    // The rig holds this component: switching it off ends the sequence here.
    eng::require(gameObject().parent(), "the cut-scene rig (parent of CutSceneControl)").setActive(false);
}

void CutSceneControl::reflect(eng::Fields& f) { f.field("Arrows", Arrows); }

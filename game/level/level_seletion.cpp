/*
 * Works in steps: Awake schedules selectLevel, which checks the hand-over values and switches the
 * scene objects, then starts TruckChange to dress the truck. The mode chooses a pair of parallel
 * arrays, and the level number less one indexes both the level and its start marker.
 */
#include "game/level/level_seletion.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/level_arrays.h"
#include "game/level/player_collision_control.h"
#include "game/level/truck_load.h"
#include "game/level/truck_look.h"
#include "game/state/hand_over.h"
#include "game/state/progress.h"

#include <algorithm>

void LevelSeletion::Awake() {
    if (HandOver::mode == Progress::kOutdoorMode) Environment->setActive(true);
    invoke("selectLevel", 0.0);
}

void LevelSeletion::selectLevel() {
    const int mode = HandOver::mode;
    if (mode != Progress::kOutdoorMode && mode != Progress::kIndoorMode) return;
    const bool outdoor = mode == Progress::kOutdoorMode;
    const auto& modeLevels = outdoor ? levels : levelsTwo;
    const auto& starts = outdoor ? PlayerPos : PlayerPosTwo;
    const int n = HandOver::levelNo;

    // The hand-over values can come from the command line or a script: a level number that
    // names no level of this mode leaves the scene as loaded instead of failing half-way.
    const size_t available = std::min(modeLevels.size(), starts.size());
    // This comes before the first setActive below, so a refused number changes nothing here. With
    // 12 levels but 10 markers, level 11 is refused. Testing `n < 1` first keeps a negative number
    // from wrapping to a huge size_t.
    if (n < 1 || static_cast<size_t>(n) > available) {
        eng::logWarning(
            "LevelSeletion: mode {} has no level {} (levels 1 to {} exist); the scene stays as loaded", mode,
            n, available);
        return;
    }
    const auto index = static_cast<size_t>(n - 1);

    level_detail::element(LevelModePanel, outdoor ? 0 : 1, "LevelModePanel").setActive(true);
    // Everything is hidden first, so exactly one level of the mode stays on, whichever were active
    // in the scene.
    for (const ObjectRef& level : modeLevels) level->setActive(false);
    modeLevels[index]->setActive(true);
    // Any other car number leaves the truck neither activated nor moved, though TruckChange still
    // starts.
    if (HandOver::carNumber >= 1 && HandOver::carNumber <= 4) {
        eng::GameObject& truck = *TruckLoad::Instance->Truck1;
        eng::Transform& start = starts[index]->transform();
        truck.setActive(true);
        truck.transform().setPosition(start.position());
        truck.transform().setRotation(start.rotation());
    }
    startSequence(TruckChange());
}

eng::Sequence LevelSeletion::TruckChange() {
    co_await eng::waitSeconds(TruckLook::kDelaySeconds);
    PlayerCollisionControl& script = *PlayerCollisionControl::Instance;
    TruckLook::apply(script.RikshawBody, script.RikshaMat, "RikshaMat", script.TruckDesign, "TruckDesign");
}

void LevelSeletion::reflect(eng::Fields& f) {
    f.field("levels", levels, {.minLength = kMinLevels});
    f.field("levelsTwo", levelsTwo, {.minLength = kMinLevels});
    f.field("PlayerPos", PlayerPos, {.minLength = kMinLevels});
    f.field("PlayerPosTwo", PlayerPosTwo, {.minLength = kMinLevels});
    f.field("LevelModePanel", LevelModePanel, {.minLength = 2});
    f.field("Environment", Environment);
    f.op("selectLevel", &LevelSeletion::selectLevel);
}

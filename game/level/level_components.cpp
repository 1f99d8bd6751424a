/*
 * Hands the level scene's component classes to the engine's shared component registry with one
 * `add` per class, and creates no component itself. A new class for the scene needs its header
 * included and its own `add` line; the automation command `touch`, for one, looks components up by
 * their registered type.
 */
#include "game/level/level_components.h"

#include "engine/core/registry.h"
#include "game/level/attach_material_change.h"
#include "game/level/cut_scene_motion.h"
#include "game/level/game_play.h"
#include "game/level/goal_pointer.h"
#include "game/level/lamp_glow.h"
#include "game/level/level_seletion.h"
#include "game/level/look_at_target.h"
#include "game/level/player_collision_control.h"
#include "game/level/replay_request.h"
#include "game/level/timer_test.h"
#include "game/level/trailer_hitch.h"
#include "game/level/truck_load.h"

void registerLevelComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<GamePlay>();
    registry.add<LevelSeletion>();
    registry.add<TruckLoad>();
    registry.add<PlayerCollisionControl>();
    registry.add<AttachMaterialChange>();
    registry.add<TimerTest>();
    registry.add<CutSceneMotion>();
    registry.add<LookAtTarget>();
    registry.add<GoalPointer>();
    registry.add<TrailerHitch>();
    registry.add<LampGlow>();
    registry.add<ReplayRequest>();
}

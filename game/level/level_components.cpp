#include "game/level/level_components.h"

#include "engine/core/registry.h"
#include "game/level/cut_scene_motion.h"
#include "game/level/look_at_target.h"

void registerLevelComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<CutSceneMotion>();
    registry.add<LookAtTarget>();
}

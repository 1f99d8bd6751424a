/*
 * Tells the component registry which level object classes exist, one add call per class, with the
 * type itself as the only thing passed. The function keeps no state of its own; it fills the
 * shared registry instance. Scenes refer to components by type, so this has to run before a scene
 * that uses one of these classes is loaded. A new class needs both its include and its add call
 * here.
 */
#include "game/objects/object_components.h"

#include "engine/core/registry.h"
#include "game/objects/animation_control.h"
#include "game/objects/briefing_fade.h"
#include "game/objects/coin_effect.h"
#include "game/objects/collider_script.h"
#include "game/objects/collision_effect.h"
#include "game/objects/cut_scene_control.h"
#include "game/objects/finish_line.h"
#include "game/objects/flag_off.h"
#include "game/objects/gate_animation.h"
#include "game/objects/moving_textures.h"
#include "game/objects/object_rotation.h"
#include "game/objects/spike_warning.h"
#include "game/objects/text_type_writter.h"
#include "game/objects/water_script.h"

void registerObjectComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<FinishLine>();
    registry.add<FlagOff>();
    registry.add<ColliderScript>();
    registry.add<WaterScript>();
    registry.add<collisionEffect>();
    registry.add<SpikeWarning>();
    registry.add<CoinEffect>();
    registry.add<AnimationControl>();
    registry.add<GateAnimation>();
    registry.add<CutSceneControl>();
    registry.add<MovingTextures>();
    registry.add<ObjectRotation>();
    registry.add<TextTypeWritter>();
    registry.add<BriefingFade>();
}

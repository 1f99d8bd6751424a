/*
 * Runs the engine, platform and game registrations, then binds the game's statics.
 * GameRuntime::setStatics refuses an unbound name, so this must come before statics are set.
 */
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_components.h"
#include "game/runtime/runtime.h"
#include "platform/platform_components.h"

void registerAllComponents() {
    eng::registerUiComponents();
    eng::registerAudioComponents();
    eng::registerRenderComponents();
    eng::registerPhysicsComponents();
    eng::registerAnimComponents();
    registerPlatformComponents();
    registerGameComponents();
    bindGameStatics();
}

/*
 * Registers the component types of the engine, app, platform and game, then runs the set-up for
 * game statics, shortcut actions and menu actions. It is one straight pass that returns no result,
 * so callers get no status from it.
 */
#include "app/cli/game_app.h"
#include "app/controls_page.h"
#include "app/key_shortcuts.h"
#include "app/menu_navigation.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_components.h"
#include "platform/platform_components.h"

namespace app {

void registerAllComponents() {
    eng::registerUiComponents();
    eng::registerAudioComponents();
    eng::registerRenderComponents();
    eng::registerPhysicsComponents();
    eng::registerAnimComponents();
    eng::ComponentRegistry::instance().add<ControlsPage>();
    registerPlatformComponents();
    registerGameComponents();
    bindGameStatics();
    declareShortcutActions();
    MenuNavigation::declareActions();
}

}  // namespace app

#include "game/game_components.h"

#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "game/analytics/firebase_analytics.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/key_shortcuts.h"
#include "game/frontend/level_lock_images.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menu_back_button.h"
#include "game/frontend/menu_navigation.h"
#include "game/level/level_components.h"
#include "game/monetization/monetization_components.h"
#include "game/objects/object_components.h"
#include "game/state/hand_over_statics.h"

void registerGameComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<MainMenu>();
    registry.add<LevelLockImages>();
    registry.add<ControlsPage>();
    registry.add<MenuBackButton>();
    registerLevelComponents();
    registerObjectComponents();
    registerMonetizationComponents();
    registry.add<FirebaseAnalytics>();
    // The actions of the menus and of the level's shortcuts, after the platform's driving
    // actions: the Controls page and the stored bindings see every one of them.
    declareShortcutActions();
    MenuNavigation::declareActions();
}

void bindGameStatics() { bindHandOverStatics(); }

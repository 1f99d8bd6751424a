/*
 * Fills one EngineDef with scenes, reader and identity strings and returns it by value.
 */
#include "game/game_definition.h"

#include "engine/data/data.h"

eng::EngineDef gameDefinition() {
    eng::EngineDef def;
    // The name "GamePlay" must match MainMenu::kLevelScene.
    def.buildList = {
        {"Startup", "scenes/startup.json"},
        {"MainMenu", "scenes/main_menu.json"},
        {"GamePlay", "scenes/gameplay.json"},
    };
    def.reader = eng::readScene;
    def.applicationId = "org.truckgame.truck";
    def.dataFolderName = "truckgame";
    def.windowTitle = "Truck Game";
    return def;
}

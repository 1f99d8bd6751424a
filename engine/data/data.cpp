#include "engine/data/data.h"

#include "engine/core/engine.h"

namespace eng {

void installSceneReader(Engine& engine) { engine.setSceneReader(readScene); }

std::vector<BuildEntry> defaultBuildList() {
    return {
        {"Startup", "scenes/startup.json"},
        {"MainMenu", "scenes/main_menu.json"},
        {"GamePlay", "scenes/gameplay.json"},
    };
}

}  // namespace eng

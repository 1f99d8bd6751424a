// The game's definition as the engine is told it: the build list in the order the scenes
// are loaded by index, each scene a file of the content folder.

#include "game/game_definition.h"

#include "engine/data/content.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GameDefinition, BuildListStartsWithTheStartUpSceneThenMenuThenLevel) {
    const eng::EngineDef def = gameDefinition();
    struct Expected {
        const char* name;
        const char* path;
    };
    const Expected expected[] = {
        {"Startup", "scenes/startup.json"},
        {"MainMenu", "scenes/main_menu.json"},
        {"GamePlay", "scenes/gameplay.json"},
    };
    ASSERT_EQ(def.buildList.size(), std::size(expected));
    for (size_t i = 0; i < def.buildList.size(); ++i) {
        EXPECT_EQ(def.buildList[i].name, expected[i].name) << "build index " << i;
        EXPECT_EQ(def.buildList[i].path, expected[i].path) << "build index " << i;
        EXPECT_TRUE(std::filesystem::is_regular_file(eng::ContentRoot::resolve(def.buildList[i].path)))
            << def.buildList[i].path;
    }
    EXPECT_TRUE(def.reader) << "the game's scenes are read from files";
}

}  // namespace

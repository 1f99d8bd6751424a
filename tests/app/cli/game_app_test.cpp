// The run wiring: every scene load brings its own ambient light, so a storm's darkness
// does not carry over into a restarted level.

#include "app/cli/game_app.h"
#include "engine/render/render.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui_layout.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(GameAppTest, ASceneLoadResetsTheAmbientLightFromTheSceneFile) {
    const testsupport::TempDir dir("app");
    app::RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.scene = "GamePlay";
    {
        app::GameApp game(options);
        game.engine().step(game.frameSeconds());
        const glm::vec4 fromFile = eng::RenderSettings::ambientLight();
        eng::RenderSettings::setAmbientLight({0.02f, 0.02f, 0.03f, 1.0f});  // as a thunder stage does
        game.engine().loadScene(game.engine().activeScene()->buildIndex);
        game.engine().step(game.frameSeconds());
        EXPECT_EQ(eng::RenderSettings::ambientLight(), fromFile);
    }
}

// The player hears about a damaged store: in the log file beside it, with the file names,
// and in a notice in the window that says in plain words what happened, not only on the
// console.
TEST(GameAppTest, ADamagedStoreIsInTheLogFileAndANoticeInTheWindow) {
    // A text file, and a single byte, which is not a store either though SQLite alone would
    // take it for a new empty one.
    for (const char* contents : {"Coin=1500", "S"}) {
        SCOPED_TRACE(contents);
        const testsupport::TempDir dir("app");
        std::ofstream(dir / "prefs.sqlite3") << contents;
        eng::Notices::clear();
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = "GamePlay";
        {
            app::GameApp game(options);
            game.engine().step(game.frameSeconds());
            const auto notices = eng::layoutUi(game.engine()).notices;
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0],
                      "Your saved progress could not be read, so the game starts afresh.\nThe old "
                      "file was kept aside.");
        }
        std::stringstream logFile;
        logFile << std::ifstream(dir / "truckgame.log").rdbuf();
        EXPECT_NE(logFile.str().find("prefs.sqlite3 is damaged"), std::string::npos) << logFile.str();
        EXPECT_NE(logFile.str().find("it was moved aside to " + (dir / "prefs.sqlite3.corrupt-").string()),
                  std::string::npos)
            << logFile.str();
        std::stringstream kept;
        kept << std::ifstream(dir / "prefs.sqlite3").rdbuf();
        EXPECT_NE(kept.str(), contents) << "a new store is made in its place";
        eng::Notices::clear();
    }
}

}  // namespace

// The run wiring: every scene load brings its own ambient light, so a storm's darkness
// does not carry over into a restarted level.

#include "app/cli/game_app.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui_layout.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

/// A headless run of the level scene with its data folder in `dir`.
app::RunOptions headlessLevel(const testsupport::TempDir& dir) {
    app::RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.scene = "GamePlay";
    return options;
}

TEST(GameAppTest, ASceneLoadResetsTheAmbientLightFromTheSceneFile) {
    const testsupport::TempDir dir("app");
    const app::RunOptions options = headlessLevel(dir);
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
        const app::RunOptions options = headlessLevel(dir);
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

// Every file of a folder with the size and a digest of its bytes, the SQLite shared-memory
// index aside: that is SQLite's own, and readers take their place in it.
std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("-shm")) continue;
        std::stringstream bytes;
        if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[name] = std::to_string(bytes.str().size()) + " bytes, digest " +
                      std::to_string(std::hash<std::string>{}(bytes.str()));
    }
    return files;
}

// A second run on a data folder in use by a running game only reads it: no lines appended
// to the game's log file, no analytics events in its store, no new files.
TEST(GameAppTest, ASecondRunOnAFolderInUseWritesNothingIntoIt) {
    const testsupport::TempDir dir("app");
    const app::RunOptions options = headlessLevel(dir);
    {
        app::GameApp first(options);
        first.engine().step(first.frameSeconds());
        ASSERT_TRUE(eng::PreferencesStore::current() && eng::PreferencesStore::current()->holdsDataDir());
        const auto before = folderContents(dir);
        ASSERT_EQ(before.count("truckgame.log"), 1u);
        const auto second =
            testsupport::runGame("--headless --scene GamePlay --frames 30 --data-dir '" + dir.string() + "'");
        EXPECT_EQ(second.exitCode, 0) << second.output;
        EXPECT_NE(second.output.find("is in use by process"), std::string::npos) << second.output;
        EXPECT_EQ(folderContents(dir), before);
    }
    eng::Notices::clear();
}

}  // namespace

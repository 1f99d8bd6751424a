// The menu driven end to end by automation scripts through the game executable, headless,
// from a fresh preferences store.

#include "engine/core/registry.h"
#include "game/game_components.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;

/// Runs the game headless on `script` from the menu scene with an empty store.
GameRun runMenuScenario(const fs::path& script) {
    return testsupport::runScenario(script, "--scene MainMenu");
}

// TRUCK_TEST_FIXTURES is a path supplied by the build, so the scripts are found whatever the
// working directory is.
const fs::path kScripts = fs::path(TRUCK_TEST_FIXTURES) / "frontend" / "scenarios";

class MenuScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScenarioTest, ScriptPasses) {
    registerGameComponents();
    const std::string script = GetParam();
    const bool reachesTheLevel =
        script == "menu_to_level.txt" || script == "indoor_completion_opens_only_indoor.txt";
    if (reachesTheLevel && !eng::ComponentRegistry::instance().has("GamePlay"))
        GTEST_SKIP() << "the level scene's controller GamePlay is not registered yet";
    const GameRun r = runMenuScenario(kScripts / GetParam());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, MenuScenarioTest,
                         ::testing::Values("menu_to_level.txt", "back_from_a_completed_level.txt",
                                           "settings_and_exit.txt",
                                           "indoor_completion_opens_only_indoor.txt"),
                         [](const auto& param) { return fs::path(param.param).stem().string(); });

// The ad manager comes with the start-up scene, so this script starts there, not at the menu.
TEST(MenuScenario, AScriptSwitchesAdsOffThroughTheOperationNoButtonIsBoundTo) {
    const GameRun r = testsupport::runScenario(kScripts / "remove_ads_by_call.txt", "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

TEST(MenuScenario, PurchasesAndTheControlChoiceSurviveARestartAndTheVolumesDoNot) {
    // Two runs of the executable on one data folder, the second without --fresh.
    const testsupport::TempDir dir("menu-restart");
    const std::string base = "--headless --scene MainMenu --data-dir '" + dir.string() + "' ";
    const GameRun first = testsupport::runGame(base + "--fresh --scenario '" +
                                               (kScripts / "restart_first_run.txt").string() + "'");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    const GameRun second =
        testsupport::runGame(base + "--scenario '" + (kScripts / "restart_second_run.txt").string() + "'");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("scenario passed"), std::string::npos) << second.output;
}

TEST(MenuScenario, AWrongExpectationFailsWithItsLine) {
    // The process id keeps test processes running side by side from sharing the file.
    const fs::path script = fs::temp_directory_path() / ("menu-wrong-" + std::to_string(::getpid()) + ".txt");
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("expect-text MainMenu.TotalCoins \"  1500\"\n", f);
        std::fclose(f);
    }
    const GameRun r = runMenuScenario(script);
    fs::remove(script);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The failure message must carry the number of the failing line, here the script's only one.
    EXPECT_NE(r.output.find(":1:"), std::string::npos) << r.output;
}

}  // namespace

// The level scene driven end to end by automation scripts through the game executable,
// headless, from a fresh preferences store: `truckgame --headless --scene GamePlay
// --mode M --level N --scenario FILE`.

#include "support/run_game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;

/// Runs the game headless on `script` in the given level with an empty store.
GameRun runLevelScenario(const fs::path& script, int mode, int level) {
    return testsupport::runScenario(script, "--scene GamePlay --mode " + std::to_string(mode) + " --level " +
                                                std::to_string(level));
}

struct ScriptCase {
    const char* file;
    int mode;
    int level;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.file; }

class LevelScenarioTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelScenarioTest, ScriptPasses) {
    const ScriptCase& c = GetParam();
    const GameRun r =
        runLevelScenario(fs::path(TRUCK_TEST_FIXTURES) / "level" / "scenarios" / c.file, c.mode, c.level);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelScenarioTest,
    ::testing::Values(ScriptCase{"level3_drive.txt", 1, 3}, ScriptCase{"level3_touch.txt", 1, 3},
                      ScriptCase{"level_screen_buttons.txt", 2, 5}, ScriptCase{"timer_runs_out.txt", 1, 13},
                      ScriptCase{"last_level_next.txt", 2, 10}, ScriptCase{"pause_in_cut_scene.txt", 1, 3},
                      ScriptCase{"goal_pointer.txt", 1, 5}),
    [](const auto& param) { return fs::path(param.param.file).stem().string(); });

}  // namespace

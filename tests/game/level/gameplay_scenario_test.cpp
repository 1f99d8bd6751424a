// The level scene driven end to end by automation scripts through the game executable,
// headless, from a fresh preferences store: `truckgame --headless --scene GamePlay
// --mode M --level N --scenario FILE`.

#include "support/run_game.h"
#include "support/temp_dir.h"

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
                      ScriptCase{"pause_holds_timer.txt", 1, 1},
                      ScriptCase{"mode2_level_ends_once.txt", 2, 11},
                      ScriptCase{"mode2_pause_in_finish.txt", 2, 13},
                      ScriptCase{"mode2_bay_pays_once.txt", 2, 2}, ScriptCase{"goal_pointer.txt", 1, 5},
                      ScriptCase{"finish_line_by_path.txt", 1, 11},
                      ScriptCase{"finish_line_by_type.txt", 1, 14}),
    [](const auto& param) { return fs::path(param.param.file).stem().string(); });

/// One way for a level to fail, played through the executable: the steps that bring the
/// failure about, and the line the failure panel then shows.
struct FailCase {
    const char* name;
    int mode;
    int level;
    const char* steps;
    const char* reason;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailReasonScenarioTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailReasonScenarioTest, TheFailurePanelSaysWhy) {
    const FailCase& c = GetParam();
    const testsupport::TempDir dir("fail-reason");
    const fs::path script = dir / "fail.txt";
    {
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(script.c_str(), "w"), &std::fclose);
        ASSERT_TRUE(out);
        std::fputs("expect-scene GamePlay\n"
                   "expect-text GamePlay.failReasonText \"\"\n",
                   out.get());
        std::fputs(c.steps, out.get());
        std::fputs("expect-inactive GamePlay.levelFailPanel\n"
                   "expect-text GamePlay.failReasonText \"\"\n"
                   "wait 3.5\n"
                   "expect-active GamePlay.levelFailPanel\n"
                   "expect-inactive GamePlay.levelCompletePanel\n",
                   out.get());
        std::fprintf(out.get(), "expect-text GamePlay.failReasonText %s\n", c.reason);
    }
    const GameRun r = runLevelScenario(script, c.mode, c.level);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

// Each script stops where the failure is under way but not yet shown; the common tail
// waits for the panel. The mode 2 barrels only count on the hit counter, and the truck
// leaves each one (for the thunder zone) before the next contact.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailReasonScenarioTest,
    ::testing::Values(FailCase{"Timer", 1, 13, "wait 149.9\n", "Time is up"},
                      FailCase{"Water", 1, 1, "wait 5\ntouch WaterScript\nwait 1\n",
                               "The truck went into the water"},
                      FailCase{"Crash", 1, 1, "wait 5\ntouch Hurdle\nwait 1\n", "The truck crashed"},
                      FailCase{"Hits", 2, 3,
                               "wait 1\ntouch Hurdle\nwait 1\ntouch Thunder\nwait 1\ntouch Hurdle\nwait 1\n"
                               "touch Thunder\nwait 1\ntouch Hurdle\nwait 1\n"
                               "expect-text PlayerCollisionControl.HitCounttext \"0\"\n",
                               "Too many hits"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

// Level objects in the real level scene, driven end to end by automation scripts through the
// game executable, headless, from a fresh preferences store.

#include "support/run_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
    const char* file;
    int mode;
    int level;
};

class ObjectsScenarioTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ObjectsScenarioTest, ScriptPasses) {
    const ScriptCase& c = GetParam();
    const fs::path script = fs::path(TRUCK_TEST_FIXTURES) / "objects" / "scenarios" / c.file;
    const testsupport::GameRun r = testsupport::runScenario(
        script, "--scene GamePlay --mode " + std::to_string(c.mode) + " --level " + std::to_string(c.level));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ObjectsScenarioTest,
                         ::testing::Values(ScriptCase{"finish_line_pays_once.txt", 1, 11},
                                           ScriptCase{"water_fails.txt", 1, 1},
                                           ScriptCase{"intro_hands_over.txt", 1, 1}),
                         [](const auto& row) { return fs::path(row.param.file).stem().string(); });

}  // namespace

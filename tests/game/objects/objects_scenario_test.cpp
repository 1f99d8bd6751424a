// Level objects in the real level scene, driven end to end by automation scripts through the
// game executable, headless, from a fresh preferences store.

#include "support/run_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
    const char* file;
    int mode;
    int level;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.file; }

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

/// activeSelf of every object in a state dump, by path.
std::map<std::string, bool> activeByPath(const fs::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    std::map<std::string, bool> out;
    for (const auto& o : state.at("objects"))
        out[o.at("path").get<std::string>()] = o.at("activeSelf").get<bool>();
    return out;
}

struct HandOverStates {
    std::map<std::string, bool> before, after;  // activeSelf by path, 4.3 s and 4.6 s in
};

/// Runs a level's first 4.6 s and dumps the state on both sides of the intro's hand-over
/// (4.5 s after the cut-scene starts).
HandOverStates statesAroundHandOver(int mode, int level) {
    const fs::path dir = fs::temp_directory_path() /
                         ("truckgame-intro-" + std::to_string(::getpid()) + "-" + std::to_string(mode));
    fs::create_directories(dir);
    const fs::path script = dir / "intro.txt";
    std::ofstream(script) << "expect-scene GamePlay\n"
                          << "wait 4.3\n"
                          << "dump " << (dir / "before.json").string() << "\n"
                          << "wait 0.3\n"
                          << "dump " << (dir / "after.json").string() << "\n"
                          << "expect-field VehicleController.canControl true\n";
    const testsupport::GameRun r = testsupport::runScenario(
        script, "--scene GamePlay --mode " + std::to_string(mode) + " --level " + std::to_string(level));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    HandOverStates states;
    if (r.exitCode == 0) states = {activeByPath(dir / "before.json"), activeByPath(dir / "after.json")};
    fs::remove_all(dir);
    return states;
}

// Mode 2, level 2 begins in its intro cut-scene, not with a hooked-up trailer: the rig plays
// and the guide arrow is hidden until 4.5 s after the cut-scene starts, then the rig is off,
// the arrow on and the truck drivable (mode 2 keeps the controls on every frame).
TEST(ObjectsScenarioDumpTest, ModeTwoLevelTwoIntroHandsOverAfterFourAndAHalfSeconds) {
    const auto [before, after] = statesAroundHandOver(2, 2);
    const std::string group = "/Levels/Mode2/Level02/LevelObjects";
    ASSERT_TRUE(before.contains(group + "/IntroRig")) << "no intro on mode 2, level 2";
    EXPECT_TRUE(before.at(group + "/IntroRig"));
    EXPECT_FALSE(before.at(group + "/GuideArrow"));
    EXPECT_FALSE(before.at("/Trailer0"));
    EXPECT_FALSE(after.at(group + "/IntroRig"));
    EXPECT_TRUE(after.at(group + "/GuideArrow"));
    EXPECT_FALSE(after.at("/Trailer0"));
}

// While an intro holds the controls back no touch control shows; at the hand-over the
// arrows' buttons come up, and the steering wheel of the other control mode never does
// (the two lie over each other).
TEST(ObjectsScenarioDumpTest, TouchControlsShowOnlyOnceTheIntroHandsOver) {
    const auto [before, after] = statesAroundHandOver(1, 1);
    const std::string canvas = "/Canvas/DrivingCanvas/";
    ASSERT_TRUE(before.contains(canvas + "SteeringWheel")) << "no touch controls in the level";
    for (const char* control : {"Gas", "Brake", "Left", "Right", "SteeringWheel"})
        EXPECT_FALSE(before.at(canvas + control)) << control << " shows during the intro";
    for (const char* control : {"Gas", "Brake", "Left", "Right"})
        EXPECT_TRUE(after.at(canvas + control)) << control << " missing after the hand-over";
    EXPECT_FALSE(after.at(canvas + "SteeringWheel"));
}

}  // namespace

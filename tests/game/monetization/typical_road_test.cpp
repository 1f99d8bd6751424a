// The typical road through the game executable, headless, from the start-up scene with
// level 3 of mode 1 open: the ad requests reach the simulated networks in the order the game
// and menu make them, as the networks' request log (the "Ad SDK: " lines) shows. A
// full-screen ad suspends the game while it shows, in scripts as in the window.

#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(TRUCK_TEST_FIXTURES) / "ads" / "scenarios";

/// The request-log lines of the primary network's banner, rectangle and interstitial calls,
/// without the unit (all sample units here).
std::vector<std::string> facadeRequests(const std::string& output) {
    static const std::regex line(
        R"(^Ad SDK: primary (load banner|load rectangle|hide view|show interstitial) \S+ ?(.*)$)");
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            out.push_back(m[2].length() ? m[1].str() + " " + m[2].str() : m[1].str());
    }
    return out;
}

TEST(TypicalRoad, TheAdRequestsFollowTheCallersInOrder) {
    const auto run = testsupport::runScenario(kScripts / "typical_road.txt", "--verbose");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> expected{
        // The menu's controller is created: the banner.
        "load banner TopRight 320x50",
        // The primary network's own start-up requests, once its SDK is ready.
        "load banner TopRight 320x50",
        // "select": the medium rectangle.
        "load rectangle BottomLeft 300x250",
        // "Outdoor": the rectangle hidden, then the interstitial after the loading panel.
        "hide view BottomLeft",
        "show interstitial",
        // "Level3": the interstitial (after its loading panel) and the rectangle.
        "load rectangle BottomLeft 300x250",
        "show interstitial",
        // The level scene starts: the banner, the rectangle hidden.
        "load banner TopRight 320x50",
        "hide view BottomLeft",
    };
    EXPECT_EQ(facadeRequests(run.output), expected) << run.output;
}

TEST(NetworkCommand, OffLineNoRequestReachesTheNetworkAndBackOnLineItDoes) {
    const auto run = testsupport::runScenario(kScripts / "network_command.txt", "--verbose");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Four presses of "select": offline, carrier, offline, local network.
    const std::vector<std::string> expected{
        "load rectangle BottomLeft 300x250", "hide view BottomLeft",  // carrier, then its way back
        "load rectangle BottomLeft 300x250",                          // local network
    };
    std::vector<std::string> rectangles;
    for (const auto& r : facadeRequests(run.output))
        if (r.find("BottomLeft") != std::string::npos) rectangles.push_back(r);
    EXPECT_EQ(rectangles, expected) << run.output;
}

/// A script run through the executable and what it must print.
struct ScriptCase {
    const char* script;
    const char* arguments;
    int exitCode;
    const char* output;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script; }

class AdScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(AdScripts, RunAsExpected) {
    const auto run = testsupport::runScenario(kScripts / GetParam().script,
                                              std::string("--verbose ") + GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    EXPECT_NE(run.output.find(GetParam().output), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AdScripts,
    ::testing::Values(
        ScriptCase{"typical_road_unattended.txt", "--ads auto", 0, "scenario passed"},
        ScriptCase{"rewarded_video_from_menu.txt", "", 0,
                   "Ad SDK: secondary show placement Rewarded_Android"},
        ScriptCase{"level_start_interstitial.txt", "", 0, "scenario passed"},
        ScriptCase{"level_start_interstitial_unattended.txt", "--ads auto", 0, "scenario passed"},
        ScriptCase{
            "interstitial_blocks_input.txt", "", 1,
            "interstitial_blocks_input.txt:11: press MainMenu.LevelsSelection Level1: a full-screen ad is "
            "showing; end it first with: ad close|skip|complete"},
        ScriptCase{"no_ad_showing.txt", "--scene MainMenu", 1,
                   "no_ad_showing.txt:3: ad close: no full-screen ad is showing"}),
    [](const auto& p) {
        std::string n = fs::path(p.param.script).stem().string();
        n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
        return n;
    });

/// The times a script's `dump` wrote.
struct DumpedTime {
    double time = 0;
    double unscaledTime = 0;
};

DumpedTime dumpedTime(const fs::path& file) {
    std::ifstream in(file);
    const auto state = nlohmann::json::parse(in);
    return {state.at("time").get<double>(), state.at("unscaledTime").get<double>()};
}

// The menu's rewarded video: while it shows, ten seconds of real frame time pass and the
// game's time stands still; after `ad complete` the reward arrives and the game goes on.
TEST(AdSuspension, GameTimeStandsStillWhileARewardedVideoShowsAndGoesOnAfterIt) {
    const testsupport::TempDir dir("adsuspend");
    const fs::path script = dir / "rewarded.txt";
    std::ofstream(script) << "expect-scene Startup\n"
                             "frames 1\n"
                             "wait 1\n"
                             "press NewBehaviourScript.ShowRewarded\n"
                             "frames 1\n"
                             "dump "
                          << (dir / "before.json").string()
                          << "\n"
                             "wait 10\n"
                             "dump "
                          << (dir / "during.json").string()
                          << "\n"
                             "mark\n"
                             "ad complete\n"
                             "wait 1\n"
                             "expect-log double coin\n"
                             "dump "
                          << (dir / "after.json").string() << "\n";
    const auto run = testsupport::runScenario(script, "--verbose");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const DumpedTime before = dumpedTime(dir / "before.json");
    const DumpedTime during = dumpedTime(dir / "during.json");
    const DumpedTime after = dumpedTime(dir / "after.json");
    EXPECT_DOUBLE_EQ(during.time, before.time) << "no game time under the ad";
    EXPECT_NEAR(during.unscaledTime - before.unscaledTime, 10.0, 1e-6) << "real time goes on";
    EXPECT_NEAR(after.time - during.time, 1.0, 1e-6) << "the game goes on where it was";
}

}  // namespace

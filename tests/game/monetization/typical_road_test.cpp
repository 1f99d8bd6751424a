// The typical road through the game executable, headless, from the start-up scene with
// level 3 of mode 1 open: the ad requests reach the simulated networks in the order the game
// and menu make them, as the networks' request log (the "Ad SDK: " lines) shows.

#include "support/run_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace

// The executable end to end: exit codes, messages of failing scripts, state dumps and the
// preferences kept in --data-dir across runs.

#include "app/automation/scenario_commands.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::runGame;

class CliTest : public ::testing::Test {
protected:
    std::string fixture(const std::string& name) const {
        return std::string(TRUCK_TEST_FIXTURES) + "/app/" + name;
    }
    std::string base() const {
        return "--headless --data-dir " + dir.string() + " --scene " + fixture("demo_scene.json");
    }

    testsupport::TempDir dir{"cli"};
};

TEST_F(CliTest, PassingScriptExitsZero) {
    auto r = runGame(base() + " --scenario " + fixture("passing.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

TEST_F(CliTest, StartUpSceneLoadsTheFrontEnd) {
    auto r =
        runGame("--headless --data-dir " + dir.string() + " --scenario " + fixture("startup_to_menu.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The hand-over integers start at 0 when the front end is to choose them, at 1 when a scene is
// opened directly, and as given when given.
TEST_F(CliTest, HandOverValuesDependOnTheStartAndTheOptionsGiven) {
    struct Case {
        std::string arguments;
        std::string expected;  // mode, levelNo, carNumber
    };
    const std::string demo = " --scene " + fixture("demo_scene.json");
    const Case cases[] = {
        {"", "0 0 0"},
        {" --mode 2", "2 0 0"},
        {demo, "1 1 1"},
        {demo + " --mode 2 --level 3 --truck 4", "2 3 4"},
        {demo + " --level 0", "1 0 1"},
    };
    for (const Case& c : cases) {
        std::istringstream want(c.expected);
        std::string mode, level, truck;
        want >> mode >> level >> truck;
        const fs::path script = dir / "handover.txt";
        // Checked after the first frame, before the front end starts and sets its own values.
        std::ofstream(script) << "expect-static MainMenu.mode " << mode << "\nexpect-static MainMenu.levelNo "
                              << level << "\nexpect-static MainMenu.carNumber " << truck << "\n";
        const auto r =
            runGame("--headless --data-dir " + dir.string() + c.arguments + " --scenario " + script.string());
        EXPECT_EQ(r.exitCode, 0) << "arguments:" << c.arguments << "\n" << r.output;
    }
}

TEST_F(CliTest, FailingExpectationNamesFileLineAndWhatWasFound) {
    auto r = runGame(base() + " --scenario " + fixture("failing.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(fixture("failing.txt") +
                            ":2: expect-field Light.intensity 13: expected Light.intensity = 13, found 12"),
              std::string::npos)
        << r.output;
}

TEST_F(CliTest, BadInputIsRefusedClearly) {
    EXPECT_EQ(runGame("--headless --bogus").exitCode, 2);
    EXPECT_EQ(runGame("--headless --fps 0").exitCode, 2);
    const auto shadows = runGame("--headless --shadows soft");
    EXPECT_EQ(shadows.exitCode, 2);
    EXPECT_NE(shadows.output.find("must be auto, map or round"), std::string::npos) << shadows.output;
    EXPECT_EQ(runGame("--headless --scenario /nonexistent/script.txt").exitCode, 2);
    auto r = runGame("--headless --data-dir " + dir.string() + " --scene NoSuchScene --frames 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no scene 'NoSuchScene'"), std::string::npos) << r.output;
}

// An empty --data-dir is a mistake, not a request for the user's own data folder: the run is
// refused before any store is opened there.
TEST_F(CliTest, AnEmptyDataDirIsRefused) {
    const fs::path home = dir / "home";
    fs::create_directories(home);
    const std::string environment = "env -u XDG_DATA_HOME HOME='" + home.string() + "' ";
    for (const std::string given : {"--data-dir ''", "--data-dir=''"}) {
        const auto r = runGame("--headless " + given + " --frames 1", environment);
        EXPECT_EQ(r.exitCode, 2) << given << "\n" << r.output;
        EXPECT_NE(r.output.find("--data-dir: the folder name is empty"), std::string::npos) << given << "\n"
                                                                                            << r.output;
    }
    EXPECT_FALSE(fs::exists(home / ".local")) << "nothing may be written to the home folder";
}

// An option given where the run cannot use it is refused with one line naming it, and the
// run does not start: a run without a window takes no picture, a script or a benchmark sets
// its own length, and the demo drive opens its own level.
TEST_F(CliTest, OptionsThatCannotApplyAreRefusedOneLineEach) {
    const fs::path picture = dir / "frame.png";
    const std::string shot = " --screenshot " + picture.string();
    const std::string script = " --scenario " + fixture("passing.txt");
    const std::string data = " --data-dir " + dir.string();
    struct Case {
        std::string arguments;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {base() + " --frames 2" + shot,
         {"truckgame: --screenshot does not apply to --headless: a headless run has no window to take a "
          "picture of"}},
        {"--demo" + data + shot,
         {"truckgame: --screenshot does not apply to --demo: the demo drive runs without a window"}},
        {"--events" + data + shot,
         {"truckgame: --screenshot does not apply to --events: it lists the stored events and opens no "
          "window"}},
        {base() + script + " --frames 5",
         {"truckgame: --frames does not apply to --scenario: the script says how many frames run"}},
        {"--headless --benchmark --frames 5" + data,
         {"truckgame: --frames does not apply to --benchmark: --seconds sets how long it drives"}},
        {"--demo --scene MainMenu --frames 5" + data,
         {"truckgame: --frames does not apply to --demo: the demo drive plays its level for its own time",
          "truckgame: --scene does not apply to --demo: the demo drive opens the level scene itself"}},
        {"--demo" + script + data,
         {"truckgame: --demo does not apply to --scenario: a script plays what it says"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = runGame(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        std::string expected;
        for (const std::string& line : c.lines) expected += line + "\n";
        EXPECT_EQ(r.output, expected);
    }
    EXPECT_FALSE(fs::exists(picture));
}

// A start scene that cannot be loaded ends the run with a failure status and the error that
// names the file, whether the run plays frames or a script.
TEST_F(CliTest, AStartSceneThatCannotBeLoadedFailsTheRun) {
    fs::create_directories(dir / "a_folder");
    std::ofstream(dir / "truncated.json") << R"({"objects": [{"name": "Truck")";
    std::ofstream(dir / "unknown_type.json")
        << R"({"objects": [{"name": "Truck", "components": [{"type": "NoSuchPart"}]}]})";
    const fs::path script = dir / "passes.txt";
    std::ofstream(script) << "frames 1\n";
    struct Case {
        std::string scene;
        std::string error;  // part of the message the run must print
    };
    const Case cases[] = {
        {(dir / "a_folder").string(), "a_folder: not a regular file"},
        {(dir / "truncated.json").string(), "truncated.json: malformed JSON"},
        {(dir / "unknown_type.json").string(), "NoSuchPart"},
        {(dir / "missing.json").string(), "no scene '" + (dir / "missing.json").string() + "'"},
    };
    for (const Case& c : cases) {
        for (const std::string& run : {std::string(" --frames 3"), " --scenario " + script.string()}) {
            const auto r = runGame("--headless --data-dir " + dir.string() + " --scene " + c.scene + run);
            EXPECT_EQ(r.exitCode, 1) << c.scene << run << "\n" << r.output;
            EXPECT_NE(r.output.find(c.error), std::string::npos) << c.scene << run << "\n" << r.output;
            EXPECT_EQ(r.output.find("scenario passed"), std::string::npos) << c.scene << run << "\n"
                                                                           << r.output;
        }
    }
}

// A script's `load` of a scene that cannot be loaded fails its line with the scene's load
// error, whether the engine refuses the request at once or the scene fails to read on the
// next frame; the lines after it do not run. Without a window a `screenshot` line fails too.
TEST_F(CliTest, AScriptLineThatCannotLoadItsSceneOrWriteItsPictureFails) {
    std::ofstream(dir / "truncated.json") << R"({"objects": [{"name": "Truck")";
    const fs::path script = dir / "load.txt";
    struct Case {
        std::string line;
        std::string error;  // the line's failure, after "load.txt:2: LINE: "
    };
    const Case cases[] = {
        {"load NoSuchScene", "Scene 'NoSuchScene' couldn't be loaded because it is not in the build list"},
        {"load 999", "Scene with build index 999 couldn't be loaded"},
        {"load " + (dir / "truncated.json").string(), "truncated.json: malformed JSON"},
        {"load " + (dir / "missing.json").string(), "missing.json"},
        {"screenshot " + (dir / "frame.png").string(), "command 'screenshot' is not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(script) << "frames 1\n" << c.line << "\nframes 2\nexpect-scene NeverReached\n";
        const auto r = runGame(base() + " --scenario " + script.string());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        const auto at = r.output.find("load.txt:2: " + c.line + ": ");
        ASSERT_NE(at, std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.error, at), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("NeverReached"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "frame.png"));
}

// A level run headless without --frames ends when the level ends, here when its time runs
// out with nobody driving, and says how in one line; with --frames it runs that many.
TEST_F(CliTest, AHeadlessLevelWithoutAFrameCountEndsWithTheLevel) {
    struct Case {
        std::string arguments;
        std::string output;
    };
    const Case cases[] = {
        {"--mode 2 --level 3", "Level 3 of mode 2: failed (time is up) after 320 s\n"},
        {"--mode 1 --level 11", "Level 11 of mode 1: failed (time is up) after 170 s\n"},
        {"--mode 2 --level 3 --frames 30", ""},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const fs::path data = dir / ("run" + std::to_string(++run));
        const auto r = runGame("--headless --data-dir " + data.string() + " --scene GamePlay " + c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output, c.output);
    }
}

TEST_F(CliTest, PreferencesPersistInTheDataDirAndFreshStartsEmpty) {
    const fs::path script = dir / "set.txt";
    std::ofstream(script) << "set-pref levels 4\n";
    ASSERT_EQ(runGame(base() + " --scenario " + script.string()).exitCode, 0);

    std::ofstream(script) << "expect-pref levels 4\n";
    EXPECT_EQ(runGame(base() + " --scenario " + script.string()).exitCode, 0);

    std::ofstream(script) << "expect-pref levels 0\n";
    auto r = runGame(base() + " --fresh --scenario " + script.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Without a display the game cannot be played: it says so in one line and ends with the
// status of a run that could not start, running nothing else. --demo drives a level instead.
TEST_F(CliTest, WithoutADisplayTheGameAsksForADesktopAndDemoDrivesALevel) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    const auto start = runGame("--data-dir " + dir.string(), noDisplay);
    EXPECT_EQ(start.exitCode, 2) << start.output;
    EXPECT_EQ(start.output,
              "truckgame: no display: the game needs a desktop, or run it with --headless (--demo plays the "
              "demo drive)\n");

    const auto demo = runGame("--demo --data-dir " + dir.string(), noDisplay);
    EXPECT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_NE(demo.output.find("Demo drive: level complete after"), std::string::npos) << demo.output;
    EXPECT_EQ(demo.output.find("No display"), std::string::npos) << demo.output;
}

TEST_F(CliTest, VersionPrintsTheProjectVersion) {
    const auto r = runGame("--version");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, std::string("truckgame ") + TRUCK_PROJECT_VERSION + "\n");
}

// The debug log goes to the log file; the console gets it only with --verbose. A level's
// own line "Switch Control" (the control switch pressed on arrow control) is the sample.
TEST_F(CliTest, TheConsoleShowsTheDebugLogOnlyWithVerbose) {
    const fs::path script = dir / "complete.txt";
    std::ofstream(script) << "frames 5\npress GamePlay.ChangeControl\nexpect-log Switch Control\n";
    const std::string run =
        "--headless --data-dir " + dir.string() + " --scene GamePlay --scenario " + script.string();
    const auto quiet = runGame(run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("Switch Control"), std::string::npos) << quiet.output;
    std::ifstream logFile(dir / "truckgame.log");
    const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Switch Control\n"), std::string::npos) << "the log file keeps every line";

    const auto verbose = runGame(run + " --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("Switch Control\n"), std::string::npos) << verbose.output;
}

// A headless start maps none of the window, GL and sound libraries: they come with the window
// module, which only a window loads. The dynamic loader names every library it maps.
TEST_F(CliTest, AHeadlessRunLoadsNoWindowOrSoundLibrary) {
    const std::string starts[] = {"--frames 5", "--scene GamePlay --mode 1 --level 1 --frames 5"};
    const std::string windowLibraries[] = {"libSDL2",   "libGL",    "libEGL", "libepoxy",
                                           "libasound", "libpulse", "libX11", "truckgame-window"};
    for (const std::string& start : starts) {
        const auto r = runGame("--headless --data-dir " + dir.string() + " " + start, "env LD_DEBUG=libs ");
        ASSERT_EQ(r.exitCode, 0) << start << "\n" << r.output;
        ASSERT_NE(r.output.find("calling init"), std::string::npos) << "the loader's report is missing";
        for (const std::string& library : windowLibraries)
            EXPECT_EQ(r.output.find(library), std::string::npos) << start << " maps " << library;
    }
}

TEST_F(CliTest, DumpWritesTheStateAsJson) {
    const fs::path script = dir / "dump.txt";
    const fs::path out = dir / "state.json";
    std::ofstream(script) << "set-pref Coin 25\nframes 9\ndump " << out.string() << "\n";
    ASSERT_EQ(runGame(base() + " --scenario " + script.string()).exitCode, 0);
    std::ifstream in(out);
    ASSERT_TRUE(in.good());
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "demo_scene");
    EXPECT_EQ(state["frameCount"], 10);  // the load frame, then nine
    EXPECT_EQ(state["preferences"]["Coin"], 25);
    ASSERT_EQ(state["objects"].size(), 2u);
    EXPECT_EQ(state["objects"][0]["path"], "/Truck");
    EXPECT_EQ(state["objects"][1]["activeSelf"], false);
}

// libFuzzer writes the inputs it finds into the first folder it is given: the README's fuzz
// command gives each target a corpus folder of its own in the build folder, with the seeds
// of the source tree after it.
TEST(ReadmeTest, TheFuzzCommandWritesItsCorpusIntoTheBuildFolder) {
    std::ifstream in(std::string(TRUCK_CONTENT_DIR) + "/../README.md");
    ASSERT_TRUE(in.good());
    const std::string runner = "build-fuzz/tests/fuzz/";
    int commands = 0;
    for (std::string line; std::getline(in, line);) {
        for (auto at = line.find(runner); at != std::string::npos; at = line.find(runner, at + 1)) {
            std::istringstream words(line.substr(at));
            std::string exe, word;
            words >> exe;
            const std::string name = exe.substr(runner.size());
            while (words >> word && word.starts_with("-")) {}
            EXPECT_EQ(word, "build-fuzz/corpus/" + name) << line;
            ++commands;
        }
    }
    EXPECT_GT(commands, 0) << "the README shows how to run a fuzz target";
}

// The README's list of script commands is what a tester reads: each command of the language
// starts a line of it (or follows a " / " on one).
TEST(ReadmeTest, TheScriptListNamesEveryCommand) {
    std::ifstream in(std::string(TRUCK_CONTENT_DIR) + "/../README.md");
    ASSERT_TRUE(in.good());
    std::vector<std::string> listed;
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "## Automation scripts") inList = true;
        if (inList && line.starts_with("## ") && line != "## Automation scripts") break;
        if (!inList || line.empty() || line.starts_with(" ")) continue;
        std::istringstream words(line);
        std::string word, previous;
        words >> word;
        listed.push_back(word);
        for (previous = word; words >> word; previous = word)
            if (previous == "/") listed.push_back(word);
    }
    for (const app::ScenarioCommand& command : app::scenarioCommands())
        EXPECT_NE(std::find(listed.begin(), listed.end(), command.name), listed.end())
            << command.name << " is missing from the README's list of script commands";
}

}  // namespace

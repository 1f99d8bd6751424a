// Recorded level attempts played back through the executable: a driven level plays back with
// every stored state digest matching whatever frame rate it was recorded at; a replay whose
// inputs were changed in one step names the first second that differs and exits 1; a
// replay of another build or other content says so in one line; the data folder keeps the
// newest replays only; an attempt played in a window plays back headless.
#include "app/automation/replay_file.h"
#include "app/automation/replay_recorder.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace {

namespace fs = std::filesystem;
using testsupport::runGame;

/// Level 3 of mode 1: the built-in driver hauls, the player brakes with the space key for
/// one frame, then takes the truck back and coasts.
constexpr const char* kDrivenLevel = R"(drive on
wait 12
key 32
wait 2
drive off
wait 2
)";

struct Recorded {
    testsupport::TempDir dir{"replay"};
    std::string file;
};

/// Records the driven level at `fps` frames a second into a file of `recorded.dir`.
void record(Recorded& recorded, int fps) {
    const fs::path script = recorded.dir / "drive.txt";
    std::ofstream(script) << kDrivenLevel;
    recorded.file = (recorded.dir / "drive.replay").string();
    const auto r =
        runGame(fmt::format("--headless --scene GamePlay --mode 1 --level 3 --fps {} --data-dir {} "
                            "--scenario {} --record {}",
                            fps, (recorded.dir / "data").string(), script.string(), recorded.file));
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

int storedDigests(const app::Replay& replay) {
    return static_cast<int>(std::count_if(replay.frames.begin(), replay.frames.end(),
                                          [](const app::ReplayFrame& f) { return f.hash.has_value(); }));
}

/// Plays `file` back headless and expects it to end well with all `checks` digests matching.
void expectPlaysBackMatching(const std::string& file, int checks) {
    const auto played = runGame("--headless --replay " + file);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find(fmt::format("all {} state checks matched", checks)), std::string::npos)
        << played.output;
}

class ReplayFrameRateTest : public ::testing::TestWithParam<int> {};

TEST_P(ReplayFrameRateTest, DrivenLevelPlaysBackWithEveryDigestMatching) {
    Recorded recorded;
    ASSERT_NO_FATAL_FAILURE(record(recorded, GetParam()));
    const auto replay = app::readReplay(recorded.file);
    ASSERT_TRUE(replay) << replay.error();
    // Sixteen seconds of the level, a digest for each, at the frames a second asked for.
    EXPECT_EQ(replay->seconds(), 16);
    EXPECT_EQ(storedDigests(*replay), 16);
    EXPECT_EQ(replay->frames.size(), static_cast<size_t>(16 * GetParam() + 1 + 1));
    expectPlaysBackMatching(recorded.file, 16);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, ReplayFrameRateTest, ::testing::Values(20, 60, 120),
                         [](const auto& run) { return std::to_string(run.param) + "fps"; });

/// The index of the frame in which the recording took the built-in driver off.
size_t driveOffFrame(const app::Replay& replay) {
    for (size_t i = 0; i < replay.frames.size(); ++i)
        for (const app::ReplayAction& a : replay.frames[i].actions)
            if (a.kind == app::ReplayAction::Kind::Drive && a.id == 0) return i;
    return replay.frames.size();
}

/// The second whose digest is the first stored at or after frame `from`.
int secondStoredFrom(const app::Replay& replay, size_t from) {
    for (size_t i = from; i < replay.frames.size(); ++i)
        if (replay.frames[i].hash) return replay.frames[i].hash->second;
    return -1;
}

TEST(ReplayTest, InputAlteredInOneStepNamesTheFirstDifferingSecond) {
    Recorded recorded;
    ASSERT_NO_FATAL_FAILURE(record(recorded, 60));
    const auto original = app::readReplay(recorded.file);
    ASSERT_TRUE(original) << original.error();
    const size_t off = driveOffFrame(*original);
    ASSERT_LT(off + 1, original->frames.size());
    // A key press in the middle of the haul, found by its record.
    size_t brake = 0;
    for (size_t i = 0; i < original->frames.size() && brake == 0; ++i)
        for (const eng::InputEvent& e : original->frames[i].input)
            if (e.kind == eng::InputEvent::Kind::KeyDown && e.code == 32) brake = i;
    ASSERT_GT(brake, 0u);

    struct Case {
        const char* name;
        size_t frame;  ///< the step altered
        std::function<void(app::Replay&)> alter;
    };
    const Case cases[] = {
        {"the driver let go one step later", off,
         [&](app::Replay& r) { std::swap(r.frames[off].actions, r.frames[off + 1].actions); }},
        {"the brake key pressed one step earlier", brake - 1,
         [&](app::Replay& r) { std::swap(r.frames[brake].input, r.frames[brake - 1].input); }},
        {"a step counted twice its time", 5 * 60, [](app::Replay& r) { r.frames[5 * 60].ticks *= 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Replay altered = *original;
        c.alter(altered);
        const std::string file = (recorded.dir / "altered.replay").string();
        ASSERT_TRUE(app::writeReplay(altered, file));
        const auto played = runGame("--headless --replay " + file);
        EXPECT_EQ(played.exitCode, 1) << played.output;
        const int second = secondStoredFrom(*original, c.frame);
        EXPECT_NE(played.output.find(fmt::format("second {} differs from the recording", second)),
                  std::string::npos)
            << played.output;
        EXPECT_NE(played.output.find(fmt::format("the {} seconds before it matched", second - 1)),
                  std::string::npos)
            << played.output;
    }
}

TEST(ReplayTest, OtherBuildOrContentIsSaidInOneLineAndNotPlayed) {
    Recorded recorded;
    ASSERT_NO_FATAL_FAILURE(record(recorded, 60));
    const auto original = app::readReplay(recorded.file);
    ASSERT_TRUE(original) << original.error();
    EXPECT_FALSE(original->binary.empty());
    struct Case {
        const char* name;
        std::string build, binary, content;
        const char* says;
    };
    const Case cases[] = {
        {"older version", "0.0.1", original->binary, original->content,
         "was recorded by truckgame 0.0.1 and would not play back"},
        {"another build of this version", original->build, "00000000000000aa", original->content,
         "was recorded by another build of truckgame"},
        {"other content", original->build, original->binary, "0123456789abcdef",
         "was recorded by this build with other content"},
        {"both", "0.0.1", original->binary, "0123456789abcdef",
         "was recorded by truckgame 0.0.1 with other content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Replay other = *original;
        other.build = c.build;
        other.binary = c.binary;
        other.content = c.content;
        const std::string file = (recorded.dir / "other.replay").string();
        ASSERT_TRUE(app::writeReplay(other, file));
        const auto played = runGame("--headless --replay " + file);
        EXPECT_EQ(played.exitCode, 1);
        EXPECT_NE(played.output.find(c.says), std::string::npos) << played.output;
        EXPECT_EQ(std::count(played.output.begin(), played.output.end(), '\n'), 1) << played.output;
    }
}

TEST(ReplayTest, LevelReachedThroughTheMenuAndCompletedPlaysBackOnItsOwn) {
    // The start-up scene's services (ads, analytics) are there in the recording and not in
    // the playback, which opens the level directly: the level must play the same all the way
    // to its completion panel and the coins it pays.
    const testsupport::TempDir dir("replay-menu");
    const fs::path script = dir / "menu.txt";
    std::ofstream(script) << "wait 2\nexpect-scene MainMenu\nset-static MainMenu.levelNo 1\n"
                             "set-static MainMenu.mode 1\nset-static MainMenu.carNumber 1\nload GamePlay\n"
                             "frames 6\ndrive on\nwait 42\n"
                             "expect-active GamePlay.levelCompletePanel\nexpect-pref Coin 1500\n";
    const std::string file = (dir / "menu.replay").string();
    const auto r = runGame("--headless --data-dir " + (dir / "data").string() + " --scenario " +
                           script.string() + " --record " + file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectPlaysBackMatching(file, 42);
}

TEST(ReplayTest, BenchmarkRunIsRecordedToTheChosenFileOnly) {
    const testsupport::TempDir dir("replay-bench");
    const std::string file = (dir / "bench.replay").string();
    const auto r = runGame("--headless --benchmark --mode 1 --level 3 --seconds 3 --data-dir " +
                           (dir / "data").string() + " --record " + file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(app::replayFolder(dir / "data"))) << "a benchmark records only when asked to";
    const auto replay = app::readReplay(file);
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(storedDigests(*replay), 3);
    expectPlaysBackMatching(file, 3);
}

TEST(ReplayTest, DamagedOrMissingFileIsAnErrorNamingIt) {
    const testsupport::TempDir dir("replay-bad");
    const std::string bad = (dir / "bad.replay").string();
    std::ofstream(bad) << "truckgame replay 1\nbuild 0.1\n";
    const auto damaged = runGame("--headless --replay " + bad);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.output.find(bad + ": cut short"), std::string::npos) << damaged.output;
    const auto missing = runGame("--headless --replay " + (dir / "none.replay").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("none.replay: cannot be read"), std::string::npos) << missing.output;
}

TEST(ReplayTest, LevelPlayedHeadlessIsKeptInTheDataFolderWithTheNewestTwenty) {
    const testsupport::TempDir dir("replay-keep");
    const fs::path folder = app::replayFolder(dir.path());
    fs::create_directories(folder);
    // Twenty older attempts, the oldest first by name.
    for (int i = 0; i < app::kKeptReplays; ++i)
        std::ofstream(folder / fmt::format("20000101-0000{:02}-000-mode1-level01.replay", i)) << "old\n";
    std::ofstream(folder / "notes.txt") << "not a replay\n";
    const auto r =
        runGame("--headless --scene GamePlay --mode 2 --level 1 --frames 90 --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> replays;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".replay") replays.push_back(e.path().filename().string());
    std::sort(replays.begin(), replays.end());
    ASSERT_EQ(replays.size(), static_cast<size_t>(app::kKeptReplays));
    EXPECT_EQ(replays.front(), "20000101-000001-000-mode1-level01.replay") << "the oldest is removed";
    EXPECT_TRUE(std::regex_match(replays.back(), std::regex(R"(\d{8}-\d{6}-\d{3}-mode2-level01\.replay)")))
        << replays.back();
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    const auto played = runGame("--headless --replay " + (folder / replays.back()).string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("90 frames played, all 1 state checks matched"), std::string::npos)
        << played.output;
}

TEST(ReplayTest, AttemptPlayedInTheWindowPlaysBackHeadless) {
    if (!testsupport::haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const testsupport::TempDir dir("replay-window");
    const std::string file = (dir / "window.replay").string();
    // The player's own loop, stepping by the real time each frame took.
    const auto r = testsupport::runWindowed("--scene GamePlay --mode 1 --level 1 --frames 900 --record " +
                                                file + " --data-dir " + dir.string(),
                                            "1280x720x24", "SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto replay = app::readReplay(file);
    ASSERT_TRUE(replay) << replay.error();
    ASSERT_GE(storedDigests(*replay), 1) << "the attempt lasted under a second";
    expectPlaysBackMatching(file, storedDigests(*replay));
}

/// The completion panel's "Replay" in the window: the attempt plays again from its start at
/// its own pace, every check holding, and ends at the same panel with the coins paid once.
TEST(ReplayTest, ReplayOnTheCompletionPanelPlaysTheAttemptAndComesBackToThePanel) {
    if (!testsupport::haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const testsupport::TempDir dir("replay-panel");
    const fs::path script = dir / "panel.txt";
    // The driver delivers level 1 in about 35 s; "Replay" sits below the panel's buttons.
    std::ofstream(script) << "frames 6\ndrive on\nwait 40\n"
                             "expect-active GamePlay.levelCompletePanel\nexpect-pref Coin 1500\n"
                             "click 640 500\n"
                             "expect-active GamePlay.levelCompletePanel\nexpect-pref Coin 1500\n";
    const auto r = testsupport::runWindowed("--scene GamePlay --mode 1 --level 1 --verbose --data-dir " +
                                                dir.string() + " --record " + (dir / "a.replay").string() +
                                                " --scenario " + script.string(),
                                            "1280x720x24", "SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Replay requested"), std::string::npos) << r.output;
    EXPECT_TRUE(
        std::regex_search(r.output, std::regex(R"(frames played, all (3\d|4\d) state checks matched)")))
        << r.output;
}

}  // namespace

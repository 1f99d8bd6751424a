// Levels 1, 3 and 9 of both modes, driven by the built-in driver for 36 s of game time in
// frames of 1/60 s, go exactly as stored for them (tests/fixtures/determinism/
// level_state_hashes.txt, one line a level). Two digests (level_state_hash.h) are compared:
//   - `state`, the whole simulated state at the end: every object's transform, every rigid
//     body's pose and velocities, every reflected field (the level flow, the timer, which
//     panels are active), the clock, the coins and progress;
//   - `bodies`, the rigid bodies' poses and velocities sampled every tenth frame of the run,
//     so the physics is checked along the way, also where the level ends by putting the
//     truck at a fixed pose.
// Floats enter by their bits, so a run must be the same from one build to the next, in
// optimised and in sanitizer builds alike: a change of a physics constant, a solver setting or
// the order of the simulation shows here, down to the last bit of a float. (That builds for
// processors with and without FMA agree is the work of -ffp-contract=off in CMakeLists.txt.)
//
// After a change that is meant to alter the simulation, write the new values (and print
// them) with
//
//     TRUCK_UPDATE_DETERMINISM=1 ./build/tests/game_tests --gtest_filter='*LevelStateHash*'
//
// which rewrites the line of each level it runs; review and commit the file with the change.
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tests/game/level/level_state_hash.h"
#include "tests/support/status_assertions.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace level_testing {
namespace {

/// Frames each level is driven for: 36 s at 60 frames a second. The driver delivers level 1
/// in about 30-35 s, so its run covers the hook-up, the haul and the completion with its
/// coins; levels 3 and 9 are still under way then, after their turns, braking and obstacles.
constexpr int kDrivenFrames = 2160;
/// The rigid bodies are sampled every this many frames.
constexpr int kBodySampleFrames = 10;
/// Set (to anything but "0") to store the digests of the levels run instead of comparing.
constexpr const char* kUpdateVariable = "TRUCK_UPDATE_DETERMINISM";

std::filesystem::path storedFile() {
    return std::filesystem::path(TRUCK_TEST_FIXTURES) / "determinism" / "level_state_hashes.txt";
}

std::string updateCommand() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return fmt::format("{}=1 {} --gtest_filter='*LevelStateHash*'", kUpdateVariable,
                       ec ? std::string("build/tests/game_tests") : self.string());
}

bool updating() {
    const char* v = std::getenv(kUpdateVariable);
    return v && *v && std::string(v) != "0";
}

/// The first two words of a stored line name its level ("mode1 level03").
std::string keyOf(const std::string& line) {
    std::istringstream in(line);
    std::string mode, level;
    in >> mode >> level;
    return mode + " " + level;
}

/// The word after `name` in a stored line ("bodies" -> its digest), or "".
std::string wordAfter(const std::string& line, const std::string& name) {
    std::istringstream in(line);
    for (std::string word; in >> word;)
        if (word == name && in >> word) return word;
    return "";
}

bool isComment(const std::string& line) { return line.empty() || line[0] == '#'; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The stored line of `key`, or "" if the file has none.
std::string storedLine(const std::string& key) {
    std::ifstream in(storedFile());
    for (std::string line; std::getline(in, line);)
        if (!isComment(line) && keyOf(line) == key) return line;
    return "";
}

/// Replaces (or adds) the line of its level, keeping the comments on top and the levels
/// sorted. The file is locked while it is rewritten, so levels run as separate processes at
/// once each keep their line.
void storeLine(const std::string& line) {
    const std::string path = storedFile().string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << "cannot open " << path;
    ASSERT_EQ(::flock(fd, LOCK_EX), 0) << "cannot lock " << path;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    std::vector<std::string> comments, levels;
    for (auto& l : linesOf(text)) {
        if (isComment(l))
            comments.push_back(l);
        else if (keyOf(l) != keyOf(line))
            levels.push_back(l);
    }
    levels.push_back(line);
    std::sort(levels.begin(), levels.end());
    std::string out;
    for (const auto& l : comments) out += l + "\n";
    for (const auto& l : levels) out += l + "\n";
    const bool written = ::ftruncate(fd, 0) == 0 &&
                         ::pwrite(fd, out.data(), out.size(), 0) == static_cast<ssize_t>(out.size());
    ::close(fd);
    ASSERT_TRUE(written) << "writing " << path << " failed";
}

class LevelStateHashTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelStateHashTest, DrivenLevelGoesAsStored) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    ASSERT_TRUE(testsupport::succeeded(drive(true)));
    eng::GameObject& truck = *the<PlayerCollisionControl>().Player;
    const glm::vec3 start = truck.transform().position();
    StateHasher bodies;
    for (int frame = 1; frame <= kDrivenFrames; ++frame) {
        engine.step(kFrame);
        if (frame % kBodySampleFrames == 0) bodies.u64(hashRigidBodies(engine));
    }

    const LevelStateHash now = hashLevelState(engine, store);
    const std::string key = fmt::format("mode{} level{:02}", mode, level);
    const std::string line = fmt::format("{} state {:016x} bodies {:016x}", key, now.value, bodies.value());
    std::cout << "[ state    ] " << line << "\n";

    // The run must have exercised the physics, or the digest would guard little.
    const float travelled = glm::length(truck.transform().position() - start);
    EXPECT_GT(travelled, 20.0f) << "the driver hardly moved the truck";
    EXPECT_GE(now.bodyCount, 1);

    if (updating()) {
        storeLine(line);
        std::cout << "[ state    ] stored in " << storedFile().string() << "\n";
        return;
    }
    const std::string stored = storedLine(key);
    if (stored == line) return;
    const auto* body = truck.getComponent<eng::Rigidbody>();
    const glm::vec3 p = truck.transform().position();
    const std::string physics =
        stored.empty() ? ""
        : wordAfter(stored, "bodies") == wordAfter(line, "bodies")
            ? "The rigid bodies moved as stored: only the game's state around them differs.\n"
            : "The rigid bodies moved otherwise: the physics drifted.\n";
    ADD_FAILURE() << fmt::format(
        "mode {} level {} after {} frames differs from {}\n"
        "  stored: {}\n"
        "  now:    {}\n"
        "{}"
        "Now: truck at ({}, {}, {}), {} m/s, timer {} s, frame {}, {} objects, {} rigid bodies.\n"
        "If the change is meant, store the new values with\n"
        "  {}\n",
        mode, level, kDrivenFrames, storedFile().string(), stored.empty() ? "(none)" : stored, line, physics,
        p.x, p.y, p.z, body ? glm::length(body->velocity()) : 0.0f, the<TimerTest>().timer,
        engine.frameCount(), now.objectCount, now.bodyCount, updateCommand());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStateHashTest,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{1, 3}, LevelCase{1, 9}, LevelCase{2, 1},
                                           LevelCase{2, 3}, LevelCase{2, 9}),
                         LevelCaseNames());

}  // namespace
}  // namespace level_testing

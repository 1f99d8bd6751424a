// The level scene driven end to end by automation scripts through the game executable,
// headless, from a fresh preferences store: `truckgame --headless --scene GamePlay
// --mode M --level N --scenario FILE`.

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

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult runScenario(const fs::path& script, int mode, int level) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("level-scenario-" + std::to_string(::getpid()) + "-" + script.stem().string());
    fs::remove_all(dataDir);
    const std::string command = std::string("'") + TRUCK_APP_BINARY + "' --headless --scene GamePlay --mode " +
                                std::to_string(mode) + " --level " + std::to_string(level) + " --fresh --data-dir '" +
                                dataDir.string() + "' --scenario '" + script.string() + "' 2>&1";
    RunResult r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) r.output += buffer.data();
    const int status = ::pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(dataDir);
    return r;
}

struct ScriptCase {
    const char* file;
    int mode;
    int level;
};

class LevelScenarioTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelScenarioTest, ScriptPasses) {
    const ScriptCase& c = GetParam();
    const RunResult r = runScenario(fs::path(TRUCK_TEST_FIXTURES) / "level" / "scenarios" / c.file, c.mode, c.level);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelScenarioTest,
                         ::testing::Values(ScriptCase{"level3_drive.txt", 1, 3}, ScriptCase{"level3_touch.txt", 1, 3},
                                           ScriptCase{"level_screen_buttons.txt", 2, 5}),
                         [](const auto& param) { return fs::path(param.param.file).stem().string(); });

}  // namespace

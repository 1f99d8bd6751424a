// The menu driven end to end by automation scripts through the game executable, headless,
// from a fresh preferences store.

#include "engine/core/registry.h"
#include "game/game_components.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

/// Runs the game headless on `script` from the menu scene with an empty store.
RunResult runScenario(const fs::path& script) {
    const fs::path dataDir = fs::temp_directory_path() /
                             ("menu-scenario-" + std::to_string(::getpid()) + "-" + script.stem().string());
    fs::remove_all(dataDir);
    const std::string command = std::string("'") + TRUCK_APP_BINARY + "' --headless --scene MainMenu --fresh" +
                                " --data-dir '" + dataDir.string() + "' --scenario '" + script.string() + "' 2>&1";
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

const fs::path kScripts = fs::path(TRUCK_TEST_FIXTURES) / "frontend" / "scenarios";

class MenuScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScenarioTest, ScriptPasses) {
    registerGameComponents();
    if (std::string(GetParam()) == "menu_to_level.txt" && !eng::ComponentRegistry::instance().has("GamePlay"))
        GTEST_SKIP() << "the level scene's controller GamePlay is not registered yet";
    const RunResult r = runScenario(kScripts / GetParam());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, MenuScenarioTest,
                         ::testing::Values("menu_to_level.txt", "back_from_a_completed_level.txt",
                                           "settings_and_exit.txt"),
                         [](const auto& param) { return fs::path(param.param).stem().string(); });

TEST(MenuScenario, AWrongExpectationFailsWithItsLine) {
    const fs::path script = fs::temp_directory_path() / ("menu-wrong-" + std::to_string(::getpid()) + ".txt");
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("expect-text MainMenu.TotalCoins \"  1500\"\n", f);
        std::fclose(f);
    }
    const RunResult r = runScenario(script);
    fs::remove(script);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(":1:"), std::string::npos) << r.output;
}

}  // namespace

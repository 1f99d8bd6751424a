// The demo drive watches the level's completion panel through the GamePlay component's
// reference: a level without one is an error in the log, not a drive that never ends.

#include "app/automation/demo_drive.h"
#include "app/cli/game_app.h"
#include "game/level/game_play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

/// Keeps the lines written at error level only.
class ErrorLines final : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    bool accepts(eng::LogLevel level) const override { return level == eng::LogLevel::Error; }
    std::vector<std::string> lines;
};

TEST(LevelCompleteShowing, FollowsTheObjectGamePlayRefersTo) {
    eng::Engine engine;
    eng::GameObject& controller = engine.createObject("Controller");
    controller.setActive(false);  // no callbacks: only its fields are read
    auto& play = controller.addComponent<GamePlay>();
    eng::GameObject& panel = engine.createObject("Panel");
    play.levelCompletePanel = panel;
    panel.setActive(false);
    auto hidden = app::levelCompleteShowing(engine);
    ASSERT_TRUE(hidden.ok()) << hidden.error();
    EXPECT_FALSE(*hidden);
    panel.setActive(true);
    auto shown = app::levelCompleteShowing(engine);
    ASSERT_TRUE(shown.ok()) << shown.error();
    EXPECT_TRUE(*shown);
}

TEST(LevelCompleteShowing, FailsWithoutGamePlayOrItsPanel) {
    eng::Engine engine;
    const auto noLevel = app::levelCompleteShowing(engine);
    ASSERT_FALSE(noLevel.ok());
    EXPECT_EQ(noLevel.error(), "no GamePlay in the loaded scenes");

    eng::GameObject& controller = engine.createObject("Controller");
    controller.setActive(false);
    controller.addComponent<GamePlay>();
    const auto noPanel = app::levelCompleteShowing(engine);
    ASSERT_FALSE(noPanel.ok());
    EXPECT_THAT(noPanel.error(), HasSubstr("levelCompletePanel refers to no live object"));
}

/// Runs the demo drive for three seconds on `level` (a scene of tests/fixtures/app) as the
/// level scene; returns its exit code and the lines logged at error level.
std::pair<int, std::vector<std::string>> demoDriveOn(const std::string& level) {
    char tmpl[] = "/tmp/truckgame-demo-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    auto errors = std::make_shared<ErrorLines>();
    eng::Log::addSink(errors);
    int code = 0;
    {
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        eng::EngineDef def = gameDefinition();
        for (auto& entry : def.buildList)
            if (entry.name == "GamePlay") entry.path = std::string(TRUCK_TEST_FIXTURES) + "/app/" + level;
        app::GameApp game(options, def);
        code = app::runDemoDrive(game, 3.0);
    }
    eng::Log::removeSink(errors);
    std::filesystem::remove_all(dir);
    return {code, errors->lines};
}

TEST(DemoDriveTest, ALevelWithoutACompletionPanelEndsTheDriveWithAnError) {
    const auto [code, errors] = demoDriveOn("demo_level_without_panel.json");
    EXPECT_EQ(code, 1);
    EXPECT_THAT(errors, Contains(HasSubstr("Demo drive: the end of the level cannot be seen: ")));
    EXPECT_THAT(errors, Contains(HasSubstr("levelCompletePanel refers to no live object")));
}

TEST(DemoDriveTest, ALevelWithoutATruckEndsTheDriveWithAnError) {
    const auto [code, errors] = demoDriveOn("demo_level_without_truck.json");
    EXPECT_EQ(code, 1);
    EXPECT_THAT(errors, Contains("Demo drive: no player truck in the loaded scenes"));
}

}  // namespace

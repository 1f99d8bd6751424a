// The real level scene: every level of both modes loads and sets up.
#include "engine/render/scene_view.h"
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"

#include <fmt/format.h>

namespace level_testing {
namespace {

class EveryLevelTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EveryLevelTest, LoadsAndSetsUpTheChosenLevel) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    ASSERT_NE(engine.activeScene(), nullptr);
    ASSERT_EQ(engine.activeScene()->name, "GamePlay") << fmt::format("{}", fmt::join(log->lines(), "\n"));
    EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));

    auto& setup = the<LevelSeletion>();
    const auto& own = mode == 1 ? setup.levels : setup.levelsTwo;
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i]->activeSelf(), i + 1 == size_t(level)) << i;
    const auto& other = mode == 1 ? setup.levelsTwo : setup.levels;
    for (const auto& l : other) EXPECT_FALSE(l->activeSelf());
    EXPECT_EQ(setup.Environment->activeSelf(), mode == 1);

    auto& script = the<PlayerCollisionControl>();
    const auto& starts = mode == 1 ? setup.PlayerPos : setup.PlayerPosTwo;
    const glm::vec3 start = starts[size_t(level - 1)]->transform().position();
    EXPECT_LT(glm::distance(script.Player->transform().position(), start), 0.5f);

    auto& timer = the<TimerTest>();
    // The load frame has a delta time of 0: the label reads the full limit.
    static const char* const kFullLimit[] = {"03:20", "05:00", "05:20", "05:40", "06:10",
                                             "06:20", "06:30", "06:40", "06:50", "07:00",
                                             "02:50", "02:40", "02:30", "03:05", "03:00"};
    EXPECT_EQ(timer.levelTime->text(), kFullLimit[level - 1]);
    EXPECT_EQ(timer.levelNo->text(), " " + std::to_string(level));
    EXPECT_EQ(adRequests, (std::vector<std::string>{"ShowAdmobBanner", "HideAdmobRect"}));

    // A few seconds of play raise no error anywhere.
    seconds(2);
    EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));
}

// An indoor level is seen from inside its hall, where no distance fog fades the far walls into
// the sky's colour (they would read as a pale band under the roof); outdoors the fog stays.
TEST_P(EveryLevelTest, AnIndoorLevelIsSeenFromInsideItsHallWithoutFog) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    for (int second = 0; second < 2; ++second) {
        const eng::SceneView view = eng::buildSceneView(engine, 16.0f / 9.0f);
        ASSERT_TRUE(view.hasCamera);
        if (mode == 2)
            EXPECT_EQ(view.fogDensity, 0.0f) << "the camera at " << view.eye.x << ", " << view.eye.y << ", "
                                             << view.eye.z << " is not under the hall's roof";
        else
            EXPECT_GT(view.fogDensity, 0.0f);
        seconds(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::ValuesIn(everyLevel()), LevelCaseNames());

}  // namespace
}  // namespace level_testing

// Every level of both modes can be completed by driving it: the built-in route follower
// drives the course of the real scene within the level's time limit with at least a quarter
// of the limit to spare, so a player has room for mistakes. Each run prints a line of the
// table of course lengths, driving times, limits and the share of the limit left.
#include "game/level/trailer_hitch.h"
#include "game/objects/collider_script.h"
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/course_file.h"
#include "tools/levelgen/generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace level_testing {
namespace {

/// The share of a level's time limit the built-in driver leaves unused, at least.
constexpr double kSpareShare = 0.25;

class DriveLevelTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    /// The route follower of the level that is set up (the only one active in hierarchy).
    RouteFollower& levelRoute() {
        for (eng::Component* c : engine.allComponents(true))
            if (auto* r = dynamic_cast<RouteFollower*>(c); r && r->gameObject().activeInHierarchy())
                return *r;
        throw std::runtime_error("no route in the level");
    }
};

TEST_P(DriveLevelTest, RouteFollowerCompletesTheLevelWithinItsLimit) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    auto& game = the<GamePlay>();
    const int limit = std::stoi(*TimerTest::limitText(level));
    levelRoute().setEnabled(true);
    int frame = 0;
    const int maxFrames = limit * 60;
    while (frame < maxFrames && !game.levelCompletePanel->activeSelf() &&
           !game.levelFailPanel->activeSelf()) {
        engine.step(kFrame);
        ++frame;
    }
    const double seconds = frame / 60.0;
    const auto courses = levelgen::readCourses(std::string(TRUCK_CONTENT_DIR) + "/" + levelgen::kCourseFile);
    const auto& course = levelgen::courseOf(courses, level);
    const double spare = 1.0 - seconds / limit;
    std::cout << fmt::format("[ drive    ] mode {} level {:2}: course {:4.0f} m, completed after {:6.1f} s, "
                             "limit {} s, {:3.0f} % spare\n",
                             mode, level, levelgen::courseLength(course), seconds, limit, spare * 100.0);
    EXPECT_TRUE(game.levelCompletePanel->activeSelf()) << "after " << seconds << " s";
    EXPECT_LE(seconds, (1.0 - kSpareShare) * limit)
        << "the driver needed " << seconds << " s of the " << limit << " s limit";
    EXPECT_FALSE(game.levelFailPanel->activeSelf());
    // The driver keeps clear of crash blocks: the truck's guard never struck one.
    EXPECT_FALSE(the<ColliderScript>().Spark[0]->activeSelf());
    // Nor does the trailer it hauls strike anything on the way: the rig as a whole keeps clear.
    for (const auto& trailer : the<PlayerCollisionControl>().Trailer)
        EXPECT_EQ(eng::require(trailer->getComponent<TrailerHitch>(), "TrailerHitch").strikes(), 0)
            << trailer->name();
    // From a fresh store (0) the unlock rule stores the next level number, at most 10.
    EXPECT_EQ(store->getInt(mode == 1 ? "levels" : "levels1"), std::min(level + 1, 10));
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));
}

INSTANTIATE_TEST_SUITE_P(Levels, DriveLevelTest, ::testing::ValuesIn(everyLevel()), LevelCaseNames());

}  // namespace
}  // namespace level_testing

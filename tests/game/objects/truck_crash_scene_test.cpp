// The truck's grille guard in the real level scene: driven into a crash block it crashes
// (sparks, frozen truck, failure 3 s later) in both modes; driven into a mode 2 barrel it
// only costs a hit of the counter, because the guard stands above the barrels and only the
// body below it meets them.

#include "game/objects/collider_script.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

namespace level_testing {
namespace {

struct CrashCase {
    const char* name;
    int mode;
    int level;
    const char* obstacle;  ///< path below the level's object
    bool crashes;          ///< the guard's crash sequence runs
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class TruckCrashSceneTest : public GamePlaySceneTest, public ::testing::WithParamInterface<CrashCase> {
protected:
    /// Puts the truck `run` metres behind the obstacle, on its axis and facing it, and drives
    /// it forward at full throttle until something touches or `limit` seconds pass.
    void driveInto(eng::GameObject& obstacle, float run, double limit) {
        auto& control = the<PlayerCollisionControl>();
        eng::GameObject& truck = *control.Player;
        const int hitsBefore = control.hitCounter;
        const glm::vec3 ahead = obstacle.transform().forward();
        const glm::vec3 start = obstacle.transform().position() - ahead * run + glm::vec3(0, 0.1f, 0);
        truck.transform().setPositionAndRotation(start, obstacle.transform().rotation());
        auto& body = *truck.getComponent<eng::Rigidbody>();
        body.setVelocity(ahead * 8.0f);
        body.setAngularVelocity(glm::vec3(0.0f));
        auto& vehicle = the<VehicleController>();
        for (int f = 0; f < static_cast<int>(limit * 60.0) && control.hitCounter == hitsBefore; ++f) {
            vehicle.canControl = true;
            vehicle.setInput(1.0f, 0.0f, 0.0f);
            engine.step(kFrame);
        }
        vehicle.setInput(0.0f, 0.0f, 0.0f);
    }
};

TEST_P(TruckCrashSceneTest, GuardCrashesIntoBlocksButNotIntoCounterBarrels) {
    const CrashCase& c = GetParam();
    load(c.mode, c.level);
    frames(2);
    auto& control = the<PlayerCollisionControl>();
    auto& game = the<GamePlay>();
    auto& guard = the<ColliderScript>();
    eng::GameObject& obstacle = eng::require(
        engine.find(fmt::format("/Levels/Mode{}/{}/{}", c.mode, levelgen::levelName(c.level), c.obstacle)),
        c.obstacle);
    ASSERT_TRUE(obstacle.activeInHierarchy());
    ASSERT_TRUE(obstacle.compareTag("Hurdle"));
    const int hits = control.hitCounter;
    ASSERT_GE(hits, 2);  // one hit of the counter alone does not fail the level

    driveInto(obstacle, 14.0f, 4.0);
    // Every contact with a "Hurdle" counts on the mission script's counter.
    ASSERT_EQ(control.hitCounter, hits - 1) << "the truck never reached " << c.obstacle;
    frames(2);
    EXPECT_EQ(guard.Spark[0]->activeSelf(), c.crashes);
    EXPECT_EQ(guard.Spark[1]->activeSelf(), c.crashes);
    EXPECT_EQ(control.FinishCam->activeSelf(), c.crashes);
    EXPECT_EQ(control.Player->getComponent<eng::Rigidbody>()->isKinematic, c.crashes);
    seconds(2.7);
    EXPECT_FALSE(game.levelFailPanel->activeSelf());
    seconds(0.5);
    EXPECT_EQ(game.levelFailPanel->activeSelf(), c.crashes);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, TruckCrashSceneTest,
    ::testing::Values(CrashCase{"Mode1CrashBlock", 1, 1, "LevelObjects/CrashBlock0", true},
                      CrashCase{"Mode2CrashBlock", 2, 1, "LevelObjects/CrashBlock0", true},
                      CrashCase{"Mode2FirstBarrel", 2, 1, "Hurdles/Hurdle00", false},
                      CrashCase{"Mode2SecondBarrel", 2, 4, "Hurdles/Hurdle01", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace level_testing

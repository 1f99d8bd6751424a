// The `touch` and `drive` commands on the real level scene.
#include "tests/game/level/gameplay_scene_fixture.h"

namespace level_testing {
namespace {

using TouchAndDriveTest = GamePlaySceneTest;

TEST_F(TouchAndDriveTest, TouchParkingOnLevel1PlaysCutSceneAndCompletes) {
    load(1, 1);
    ASSERT_TRUE(testsupport::succeeded(touch("Parking")));
    frames(2);
    auto& script = the<PlayerCollisionControl>();
    EXPECT_TRUE(script.AttachCutScene[0]->activeSelf());
    seconds(5);
    EXPECT_TRUE(script.Trailer[0]->activeSelf());
    seconds(3.1);
    EXPECT_TRUE(the<GamePlay>().levelCompletePanel->activeSelf());
    EXPECT_EQ(store->getInt("levels"), 2);
    EXPECT_EQ(store->getInt("Coin"), 1500);
}

// One entry into a volume is one contact: a second stage would sound the thunder twice.
TEST_F(TouchAndDriveTest, ThunderOnLevel5IsOneContactDarkWithHeadlightsAndNoRain) {
    load(1, 5);
    ASSERT_TRUE(testsupport::succeeded(touch("Thunder")));
    seconds(4.1);
    auto& script = the<PlayerCollisionControl>();
    EXPECT_EQ(script.ThunderMusic->playCount(), 1);
    EXPECT_EQ(eng::RenderSettings::ambientLight(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(script.HeadLights->activeSelf());
    EXPECT_FALSE(script.Rain->activeSelf());
}

TEST_F(TouchAndDriveTest, TouchByComponentTypeAndUnknownNames) {
    load(2, 3);
    // A canvas object has no collider: the truck cannot meet it, and the touch says so.
    EXPECT_TRUE(testsupport::failedWith(touch("TimerTest"),
                                        "/Canvas/ControlBtns/TimerPanel has no active collider to touch"));
    EXPECT_FALSE(touch("NoSuchThing").ok());
    EXPECT_FALSE(touch("DropPoint").ok());  // not revealed yet
}

TEST_F(TouchAndDriveTest, DriveSwitchesTheLevelsRouteFollower) {
    load(1, 3);
    ASSERT_TRUE(testsupport::succeeded(drive(true)));
    seconds(10);
    auto& script = the<PlayerCollisionControl>();
    const glm::vec3 start = the<LevelSeletion>().PlayerPos[2]->transform().position();
    EXPECT_GT(glm::distance(script.Player->transform().position(), start), 20.0f);
    ASSERT_TRUE(testsupport::succeeded(drive(false)));
}

}  // namespace
}  // namespace level_testing

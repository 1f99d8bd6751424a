// Level flow on the real scene: restart, reload after next, hand-over values the scene does
// not hold, the mode 2 hit counter, the chosen truck's look and the completion counters.
#include "tests/game/level/gameplay_scene_fixture.h"

namespace level_testing {
namespace {

using GamePlayFlowTest = GamePlaySceneTest;

// The 8 s drive has to move the truck more than 10 units first, otherwise finding it within 0.5 of
// its start afterwards would prove nothing. Level numbers count from 1 and the scene's arrays from
// 0, so level 7 is index 6 in both PlayerPos and levels.
TEST_F(GamePlayFlowTest, RestartStartsTheSameLevelWithTheTruckBackAtItsStart) {
    load(1, 7);
    ASSERT_TRUE(testsupport::succeeded(drive(true)));
    seconds(8);
    // Held as a value, so the comparison after Restart does not depend on any object from before
    // it.
    const glm::vec3 start = the<LevelSeletion>().PlayerPos[6]->transform().position();
    ASSERT_GT(glm::distance(the<PlayerCollisionControl>().Player->transform().position(), start), 10.0f);
    the<GamePlay>().ChangeControl();  // steering wheel
    ASSERT_EQ(store->getInt("control"), 1);
    the<GamePlay>().Restart();
    frames(1);
    EXPECT_EQ(HandOver::levelNo, 7);
    EXPECT_TRUE(the<LevelSeletion>().levels[6]->activeSelf());
    EXPECT_LT(glm::distance(the<PlayerCollisionControl>().Player->transform().position(), start), 0.5f);
    EXPECT_EQ(store->getInt("control"), 0);
    // 06:30 is 390 s. The test has already played for more than 8 s, so a countdown carried over
    // from before the restart would show less.
    EXPECT_EQ(the<TimerTest>().levelTime->text(), "06:30");
    EXPECT_FALSE(the<PlayerCollisionControl>().TrailerAttach);
}

TEST_F(GamePlayFlowTest, NextAfterCompletionOpensTheFollowingLevel) {
    load(2, 3);
    auto& script = the<PlayerCollisionControl>();
    // The test switches the drop point on itself and then touches it, which completes the level
    // without driving the route.
    script.DropPoints[1]->setActive(true);
    ASSERT_TRUE(testsupport::succeeded(touch("DropPoint")));
    seconds(3.2);
    auto& game = the<GamePlay>();
    ASSERT_TRUE(game.levelCompletePanel->activeSelf());
    EXPECT_EQ(store->getInt("levels1"), 4);
    // A missing key reads as 0, so only hasKey can show that finishing a mode 2 level leaves the
    // mode 1 progress unwritten.
    EXPECT_EQ(store->hasKey("levels"), false);
    game.Next();
    frames(1);
    EXPECT_EQ(HandOver::levelNo, 4);
    EXPECT_TRUE(the<LevelSeletion>().levelsTwo[3]->activeSelf());
    // The panel is reached through a new lookup, because Next reloads the scene and the reference
    // taken earlier belongs to the level before it.
    EXPECT_FALSE(the<GamePlay>().levelCompletePanel->activeSelf());
}

// The payout is 800 + 200 + 500 = 1500. The store holds the whole sum as soon as the panel is up,
// while the labels are still counting: one second later Earning is short of 800, and after another
// second all three labels show their final values.
TEST_F(GamePlayFlowTest, FirstCompletionOfLevel4CountsTo800_200_500) {
    load(1, 4);
    auto& script = the<PlayerCollisionControl>();
    script.DropPoints[2]->setActive(true);
    ASSERT_TRUE(testsupport::succeeded(touch("DropPoint")));
    frames(2);
    EXPECT_TRUE(script.FinishCam->activeSelf());
    seconds(3.1);
    auto& game = the<GamePlay>();
    EXPECT_TRUE(game.levelCompletePanel->activeSelf());
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_EQ(store->getInt("levels"), 5);
    seconds(1);
    EXPECT_NE(game.Earning->text(), "800");  // still counting
    seconds(1);
    EXPECT_EQ(game.Earning->text(), "800");
    EXPECT_EQ(game.Bonus->text(), "200");
    EXPECT_EQ(game.Rewards->text(), "500");
    EXPECT_EQ(game.CoinCountSound->playCount(), 3);
}

TEST_F(GamePlayFlowTest, TheFinishHidesTheTimerSoACompletedLevelNeverFails) {
    load(1, 13);
    seconds(5);  // the intro cut-scene hands the truck over first
    ASSERT_TRUE(testsupport::succeeded(touch("DropPoint")));
    seconds(3.2);
    ASSERT_TRUE(the<GamePlay>().levelCompletePanel->activeSelf());
    EXPECT_FALSE(the<TimerTest>().gameObject().activeInHierarchy());
    // The limit is looked up by level number alone, and the time-out test for level 13 fails
    // within 150 s, so 200 s is well past the limit. A timer still running would bring up the fail
    // panel here.
    seconds(200);
    EXPECT_FALSE(the<GamePlay>().levelFailPanel->activeSelf());
    EXPECT_TRUE(the<PlayerCollisionControl>().Player->activeSelf());
}

TEST_F(GamePlayFlowTest, InMode2TheCountdownStopsAtTheFinish) {
    // The mode 2 per-frame routine no longer shows the controls, and the timer with them,
    // once the level has ended; the countdown stands where the completion found it.
    load(2, 13);
    ASSERT_TRUE(testsupport::succeeded(touch("DropPoint")));
    seconds(3.2);
    ASSERT_TRUE(the<GamePlay>().levelCompletePanel->activeSelf());
    // Copied before the long wait. The 150 s that follow are enough to fail this level when it is
    // not completed, so an equal value at the end shows that the countdown stood still.
    const float stood = the<TimerTest>().timer;
    EXPECT_FALSE(the<TimerTest>().gameObject().activeInHierarchy());
    EXPECT_FALSE(the<GamePlay>().ControlBtns->activeSelf());
    seconds(150);
    EXPECT_FALSE(the<GamePlay>().levelFailPanel->activeSelf());
    EXPECT_TRUE(the<GamePlay>().levelCompletePanel->activeSelf());
    EXPECT_FLOAT_EQ(the<TimerTest>().timer, stood);
    EXPECT_EQ(store->getInt("Coin"), 1500);
}

TEST_F(GamePlayFlowTest, TimeRunningOutFailsTheLevelOnce) {
    load(2, 13);
    seconds(150);
    frames(1);
    auto& game = the<GamePlay>();
    EXPECT_TRUE(game.levelFailPanel->activeSelf());
    EXPECT_FALSE(the<PlayerCollisionControl>().Player->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // Hiding the panel by hand makes a second failure visible: if the timer fired again during the
    // next 5 s, the panel would be back.
    game.levelFailPanel->setActive(false);
    seconds(5);
    EXPECT_FALSE(game.levelFailPanel->activeSelf());
}

TEST_F(GamePlayFlowTest, Mode2ShowsTheHitCounter) {
    load(2, 5);
    frames(1);
    auto& script = the<PlayerCollisionControl>();
    EXPECT_TRUE(script.HitCounterImage->activeInHierarchy());
    // The starting label has a leading space, unlike the "2", "1" and "0" shown after hits, and
    // the comparison is exact.
    EXPECT_EQ(script.HitCounttext->text(), " 3");
    EXPECT_TRUE(the<LevelSeletion>().LevelModePanel[1]->activeSelf());
}

TEST_F(GamePlayFlowTest, HurdleHitsCountDownAndTheThirdFails) {
    load(2, 3);
    frames(1);
    auto& script = the<PlayerCollisionControl>();
    const std::vector<std::string> labels{"2", "1", "0"};
    // Each pass uses a hurdle of its own, Hurdle00 to Hurdle02, so every hit is a first contact.
    // Pass 0 takes the counter from 3 to "2", pass 2 takes it to "0", and the fail panel is
    // checked about 3 s after that.
    for (size_t hit = 0; hit < 3; ++hit) {
        const std::string name = fmt::format("/Levels/Mode2/Level03/Hurdles/Hurdle{:02}", hit);
        eng::GameObject* hurdle = engine.find(name);
        ASSERT_NE(hurdle, nullptr) << name;
        ASSERT_TRUE(testsupport::succeeded(placeTruckInContact(*script.Player, *hurdle)));
        frames(3);
        EXPECT_EQ(script.HitCounttext->text(), labels[hit]) << hit;
    }
    EXPECT_EQ(script.CrashSound->playCount(), 3);
    seconds(3);
    frames(1);
    EXPECT_FALSE(script.Player->activeSelf());
    EXPECT_TRUE(the<GamePlay>().levelFailPanel->activeSelf());
}

// The third argument of load picks the truck. Truck 3 is index 2 in the design arrays, and the
// same choice has to show on both the driven truck and the dummy of the cut-scene.
TEST_F(GamePlayFlowTest, Truck3LookOnPlayerAndCutSceneDummy) {
    load(1, 3, 3);
    seconds(0.1);
    auto& script = the<PlayerCollisionControl>();
    EXPECT_EQ(script.RikshawBody->sharedMaterial()->assetName(), "truck_body_3");
    EXPECT_TRUE(script.TruckDesign[2]->activeSelf());
    EXPECT_FALSE(script.TruckDesign[0]->activeSelf());
    ASSERT_TRUE(testsupport::succeeded(touch("Parking")));
    seconds(0.1);
    EXPECT_TRUE(script.AttachCutScene[1]->activeSelf());
    EXPECT_EQ(script.DummyBody->getComponent<eng::MeshRenderer>()->sharedMaterial()->assetName(),
              "truck_body_3");
    EXPECT_TRUE(script.DummyDesign[2]->activeSelf());
    // The camera that renders is the cut-scene's, looking on.
    EXPECT_EQ(eng::Camera::rendering(engine)->gameObject().path(), "/CutScenes/AttachCutScene1/Camera");
}

// One hand-over with a mode or level the scene has no entry for, together with the progress
// expected in the store after a completion.
struct OddCase {
    const char* what;
    int mode;
    int level;
    int levelsAfter;  // the unlock rule still applies to modes 1 and 2
    int levels1After;
    /// Level 0 has no limit, so the timer keeps the scene's "0" and fails the level in its
    /// first frame: that failure ended the level, and the completion after it does nothing.
    bool failedAtOnce = false;
};

// GoogleTest finds this overload through the namespace of OddCase and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.what; }

class OddHandOverTest : public GamePlaySceneTest, public ::testing::WithParamInterface<OddCase> {};

TEST_P(OddHandOverTest, SceneStaysAsLoadedAndRuns) {
    const OddCase& c = GetParam();
    load(c.mode, c.level);
    seconds(1);
    auto& setup = the<LevelSeletion>();
    for (const auto& l : setup.levels) EXPECT_FALSE(l->activeSelf());
    for (const auto& l : setup.levelsTwo) EXPECT_FALSE(l->activeSelf());
    EXPECT_EQ(engine.activeScene()->name, "GamePlay");
    EXPECT_EQ(the<GamePlay>().levelFailPanel->activeSelf(), c.failedAtOnce);
    // A completion still pays, and writes progress only for modes 1 and 2.
    the<GamePlay>().LevelComplete();
    frames(1);
    EXPECT_EQ(store->getInt("Coin"), c.failedAtOnce ? 0 : 1500);
    // Level 16 in mode 1 would unlock 17, but the stored number is capped at 10.
    EXPECT_EQ(store->getInt("levels"), c.levelsAfter);
    EXPECT_EQ(store->getInt("levels1"), c.levels1After);
    // The expected numbers are 0 both for a key never written and for a stored 0, so the presence
    // of each key is checked as well.
    EXPECT_EQ(store->hasKey("levels"), c.mode == 1);
    EXPECT_EQ(store->hasKey("levels1"), c.mode == 2 && !c.failedAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddHandOverTest,
                         ::testing::Values(OddCase{"mode0", 0, 3, 0, 0}, OddCase{"mode3", 3, 3, 0, 0},
                                           OddCase{"level16", 1, 16, 10, 0},
                                           OddCase{"level0", 2, 0, 0, 0, true}),
                         [](const ::testing::TestParamInfo<OddCase>& p) {
                             // GoogleTest accepts only unique names made of letters, digits and
                             // underscores here, which limits what a case may be called.
                             return std::string(p.param.what);
                         });

}  // namespace
}  // namespace level_testing

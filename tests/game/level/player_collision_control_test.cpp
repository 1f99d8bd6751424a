/*
 * Plays the course of a level through PlayerCollisionControl: the start, hurdle hits, trigger
 * contacts, parking stages and the finish. Tests choose the level in the fixture, call build() and
 * run one frame so that the start routine and level set-up are done, then cause contacts with
 * hitHurdle() or touch() and advance time with seconds(). Many stages are timed, so checks sit
 * just before and just after the moment of a change. The same few objects, such as the truck's
 * body, the trailers and the driving camera, are shared by the stages, and their state shows which
 * step has been reached.
 */
#include "game/level/set_driving_controls.h"
#include "tests/game/level/level_fixture.h"

namespace level_testing {
namespace {

using PlayerCollisionControlTest = LevelFixture;

bool active(const eng::Ref<GameObject>& o) { return o->activeSelf(); }

// --- start routine ------------------------------------------------------------------

struct StartCase {
    // In the cases below the camera preset goes with the trailer: levels 2 and 9 of mode 1 start
    // with both, the others with neither.
    int mode;
    int level;
    bool trailer;       // Trailer[0] on at start
    bool drivingOn;     // after the first frame
    bool cameraPreset;  // trailer preset 0.1 s later
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "mode " << c.mode << " level " << c.level; }

class MissionStartTest : public LevelFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MissionStartTest, StartHandsOverTheTruckByLevel) {
    const StartCase& c = GetParam();
    mode = c.mode;
    levelNo = c.level;
    build();
    // The scene leaves the driving controls off, so only the start routine turns them on.
    dashboard->setEnabled(false);
    canvasButtons->setEnabled(false);
    viewCamera->setEnabled(false);
    vehicle->canControl = false;
    gamePlay->ControlBtns->setActive(false);
    frames(1);
    EXPECT_EQ(PlayerCollisionControl::Instance.get(), script);
    EXPECT_EQ(active(script->Trailer[0]), c.trailer);
    if (c.mode == 2) {
        EXPECT_TRUE(drivingOn());  // the mode 2 per-frame routine switches them on
    } else {
        EXPECT_EQ(drivingOn(), c.drivingOn);
    }
    // The preset is not applied in the first frame, even with the trailer on. It comes within the
    // next 0.1 s and changes distance, height and pitch together.
    EXPECT_FLOAT_EQ(drivingCamera->distance, 12.0f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(drivingCamera->distance, c.cameraPreset ? 22.0f : 12.0f);
    EXPECT_FLOAT_EQ(drivingCamera->height, c.cameraPreset ? 9.8f : 5.0f);
    EXPECT_FLOAT_EQ(drivingCamera->pitchAngle, c.cameraPreset ? 31.4f : 20.0f);
    // Stays false even where Trailer[0] is on from the start: the flag records a hook-up made
    // during the level, not that a trailer is present.
    EXPECT_FALSE(script->TrailerAttach);
}

// In mode 1, levels 1, 11 and 15 leave the driving controls as they were, here off. Mode 3 stands
// for an unknown mode, for which nothing is switched on.
INSTANTIATE_TEST_SUITE_P(
    Levels, MissionStartTest,
    ::testing::Values(StartCase{1, 1, false, false, false}, StartCase{1, 2, true, true, true},
                      StartCase{1, 3, false, true, false}, StartCase{1, 8, false, true, false},
                      StartCase{1, 9, true, true, true}, StartCase{1, 10, false, true, false},
                      StartCase{1, 4, false, true, false}, StartCase{1, 6, false, true, false},
                      StartCase{1, 11, false, false, false}, StartCase{1, 15, false, false, false},
                      StartCase{2, 2, false, true, false}, StartCase{2, 9, false, true, false},
                      StartCase{3, 2, false, false, false}));

// --- per-frame routine (mode 2) -----------------------------------------------------

TEST_F(PlayerCollisionControlTest, Mode2ShowsTheHitCounterAndKeepsDrivingOn) {
    mode = 2;
    levelNo = 3;
    hitCounter = 5;
    build();
    frames(1);
    EXPECT_TRUE(script->HitCounterImage->activeSelf());
    EXPECT_EQ(script->HitCounttext->text(), " 5");
    // Labels of 3 and more carry a leading space, those of 2 and less do not. The fifth hit brings
    // the label to 0 and the sixth leaves it there instead of going negative, yet the crash sound
    // plays for all six.
    const char* after[] = {" 4", " 3", "2", "1", "0", "0"};
    for (const char* label : after) {
        // The label is read only after a frame, because the per-frame routine shows the counter.
        hitHurdle();
        frames(1);
        EXPECT_EQ(script->HitCounttext->text(), label);
    }
    EXPECT_EQ(script->CrashSound->playCount(), 6);
}

TEST_F(PlayerCollisionControlTest, Mode1DoesNotShowTheCounter) {
    mode = 1;
    levelNo = 3;
    build();
    frames(2);
    EXPECT_FALSE(script->HitCounterImage->activeSelf());
    // The text stays empty, so in mode 1 the label is not merely hidden but never written in these
    // frames.
    EXPECT_EQ(script->HitCounttext->text(), "");
}

// --- hurdles ------------------------------------------------------------------------

struct HurdleCase {
    int mode;
    int start;
    // Equals the starting counter, but at least 1: a counter that starts at 0 still takes one hit
    // to fail.
    int hitsToFail;
};

void PrintTo(const HurdleCase& c, std::ostream* os) { *os << "mode " << c.mode << " counter " << c.start; }

class HurdleTest : public LevelFixture, public ::testing::WithParamInterface<HurdleCase> {};

TEST_P(HurdleTest, LastAllowedHitFailsThreeSecondsLater) {
    const HurdleCase& c = GetParam();
    mode = c.mode;
    levelNo = 5;
    hitCounter = c.start;
    build();
    frames(1);
    // Makes all hits but the last, so 2 for a counter of 3 and none for a counter of 1. The checks
    // after it show that the truck is still free to drive at that point.
    for (int i = 1; i < c.hitsToFail; ++i) hitHurdle();
    frames(1);
    EXPECT_TRUE(script->Player->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    hitHurdle();
    EXPECT_TRUE(body->isKinematic);
    // Mode 2 is left out because its per-frame routine keeps switching the driving controls on.
    if (c.mode == 1) {
        EXPECT_FALSE(drivingOn());
    }
    seconds(3);
    // The truck disappears when the three seconds are up; the fail panel is looked for one frame
    // after that.
    EXPECT_FALSE(script->Player->activeSelf());
    frames(1);
    EXPECT_TRUE(gamePlay->levelFailPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Counters, HurdleTest,
                         ::testing::Values(HurdleCase{2, 3, 3}, HurdleCase{2, 1, 1}, HurdleCase{2, 0, 1},
                                           HurdleCase{1, 3, 3}));

TEST_F(PlayerCollisionControlTest, OtherCollisionsDoNothing) {
    build();
    frames(1);
    // The same object is hit with another tag, so the tag alone decides whether a contact counts.
    // The counter keeps the fixture's starting value of 3.
    hurdle->setTag("Untagged");
    hitHurdle();
    EXPECT_EQ(script->hitCounter, 3);
    EXPECT_EQ(script->CrashSound->playCount(), 0);
}

// --- thunder, coins, traffic --------------------------------------------------------

struct ThunderCase {
    int level;
    // Of the levels listed only 3, 6 and 9 bring rain; darkness, headlights and thunder come in
    // all of them.
    bool rain;
};

void PrintTo(const ThunderCase& c, std::ostream* os) { *os << "level " << c.level; }

class ThunderTest : public LevelFixture, public ::testing::WithParamInterface<ThunderCase> {};

TEST_P(ThunderTest, StormDarkensLightsHeadlightsAndThundersTwice) {
    levelNo = GetParam().level;
    build();
    frames(1);
    touch("Thunder");
    EXPECT_EQ(active(script->Rain), GetParam().rain);
    EXPECT_EQ(eng::RenderSettings::ambientLight(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(script->HeadLights->activeSelf());
    // Counted from the contact, the checks fall at 3.9, 4.0, 18.9 and 19.0 s: the first thunder
    // comes at 4 s and the second 15 s later.
    seconds(3.9);
    EXPECT_EQ(script->ThunderMusic->playCount(), 0);
    seconds(0.1);
    EXPECT_EQ(script->ThunderMusic->playCount(), 1);
    seconds(14.9);
    EXPECT_EQ(script->ThunderMusic->playCount(), 1);
    seconds(0.1);
    EXPECT_EQ(script->ThunderMusic->playCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ThunderTest,
                         ::testing::Values(ThunderCase{3, true}, ThunderCase{5, false}, ThunderCase{6, true},
                                           ThunderCase{9, true}, ThunderCase{1, false}, ThunderCase{4, false},
                                           ThunderCase{10, false}, ThunderCase{12, false}));

TEST_F(PlayerCollisionControlTest, CoinIsTakenAndParticlesAppearAboveTheTruck) {
    build();
    frames(1);
    // Moved only after the first frame, since the level set-up places the truck on its marker in
    // that frame and would undo this.
    script->Player->transform().setPosition({10, 1, 20});
    touch("coin");
    EXPECT_FALSE(triggers["coin"]->gameObject().activeSelf());
    GameObject* copy = engine.find("CoinParticles");
    ASSERT_NE(copy, nullptr);
    // The particles appear 3 units above the truck, so y goes from 1 to 4, and they do not take
    // over its rotation.
    EXPECT_EQ(copy->transform().position(), glm::vec3(10, 4, 20));
    EXPECT_EQ(copy->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// `truck` is one index into three arrays: DummyTruck1 holds the truck waiting, RunningTruck the
// one on the move and DummyTruck2 the one that has arrived.
struct RunCase {
    int level;
    int truck;  // -1: no stage
    double seconds;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << "level " << c.level; }

class RunTest : public LevelFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTest, TrafficTruckRunsForItsTime) {
    const RunCase& c = GetParam();
    levelNo = c.level;
    build();
    frames(1);
    touch("Run");
    GameObject& trigger = triggers["Run"]->gameObject();
    // Has to return before the index is used: -1 cast to size_t would lie far beyond the arrays. A
    // trigger without a stage is not used up and stays active.
    if (c.truck < 0) {
        EXPECT_TRUE(trigger.activeSelf());
        for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(active(script->RunningTruck[i]));
        return;
    }
    const auto i = static_cast<size_t>(c.truck);
    EXPECT_FALSE(trigger.activeSelf());
    EXPECT_FALSE(active(script->DummyTruck1[i]));
    EXPECT_TRUE(active(script->RunningTruck[i]));
    // For level 2 this checks at 4.9 s and then at 5.0 s, so the running truck must give way to
    // the arrived one at that time and not earlier.
    seconds(c.seconds - 0.1);
    EXPECT_TRUE(active(script->RunningTruck[i]));
    EXPECT_FALSE(active(script->DummyTruck2[i]));
    seconds(0.1);
    EXPECT_FALSE(active(script->RunningTruck[i]));
    EXPECT_TRUE(active(script->DummyTruck2[i]));
}

INSTANTIATE_TEST_SUITE_P(Levels, RunTest,
                         ::testing::Values(RunCase{2, 0, 5.0}, RunCase{4, 1, 10.0}, RunCase{7, 2, 10.0},
                                           RunCase{1, -1, 0}, RunCase{3, -1, 0}, RunCase{8, -1, 0},
                                           RunCase{12, -1, 0}));

// --- parking stages -----------------------------------------------------------------

TEST_F(PlayerCollisionControlTest, Level1CutSceneTrailerOnThenCompletion) {
    // Runs through the stage of level 1: cut scene from 0 to 5 s, hook-up and finish together at 5
    // s, completion at 8 s. Unlike the levels of HookUpTest, it has no drive to a drop point.
    levelNo = 1;
    build();
    frames(1);
    touch("Parking");
    EXPECT_TRUE(body->isKinematic);
    // The real truck is hidden by its parts while the cut scene plays; the Player object stays
    // active, as its script still has to run the stage.
    EXPECT_FALSE(script->Chassis->activeSelf());
    EXPECT_FALSE(script->WheelModels->activeSelf());
    EXPECT_TRUE(active(script->AttachCutScene[0]));
    EXPECT_TRUE(drivingOn());  // the cut-scene leaves the controls on
    seconds(4.9);
    EXPECT_TRUE(active(script->AttachCutScene[0]));
    seconds(0.1);
    EXPECT_FALSE(active(script->AttachCutScene[0]));
    EXPECT_TRUE(script->Chassis->activeSelf());
    // The end of the cut scene puts the truck exactly on the bay pose, wherever it touched the
    // trigger.
    EXPECT_EQ(script->Player->transform().position(), bayPose->transform().position());
    EXPECT_FALSE(triggers["Parking"]->gameObject().activeSelf());
    EXPECT_TRUE(script->TrailerAttach);
    EXPECT_TRUE(active(script->Trailer[0]));
    EXPECT_FALSE(active(script->DummyTrailer[0]));
    // The finish: controls off, frozen, finish camera and particles, then 3 s.
    EXPECT_FALSE(drivingOn());
    // HookUpTest finds the body released at this same moment; here the finish follows at once and
    // it stays frozen.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(script->FinishCam->activeSelf());
    EXPECT_TRUE(script->FinishParticles->activeSelf());
    seconds(3);
    frames(1);
    EXPECT_TRUE(gamePlay->levelCompletePanel->activeSelf());
    // Completion shows in the store as well as on the panel: the coins are paid and the progress
    // under "levels" stands at 2.
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_EQ(store->getInt("levels"), 2);
}

TEST_F(PlayerCollisionControlTest, Level2ParkingEndsWithoutFreezeAndTheTriggerStays) {
    levelNo = 2;
    build();
    frames(1);
    touch("Parking");
    EXPECT_FALSE(drivingOn());
    // There is no cut scene in this level: the finish camera comes on with the contact itself, and
    // the truck is neither frozen nor moved to the bay.
    EXPECT_TRUE(script->FinishCam->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(script->FinishParticles->activeSelf());
    // The trigger stays active, which is what makes the second contact further down possible.
    EXPECT_TRUE(triggers["Parking"]->gameObject().activeSelf());
    seconds(3);
    frames(1);
    EXPECT_TRUE(gamePlay->levelCompletePanel->activeSelf());
    // A second contact starts the stage again, but the level has ended: it pays nothing.
    touch("Parking");
    EXPECT_TRUE(script->FinishCam->activeSelf());
    seconds(3);
    frames(1);
    // Read only after another three seconds and a frame, when a second payment would have reached
    // the balance.
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_TRUE(gamePlay->levelCompletePanel->activeSelf());
}

// Indices into AttachCutScene, DummyTrailer, Trailer, Arrow and DropPoints, in that order. They
// can't be worked out from the level by one offset: level 9 uses a dummy trailer, an arrow and a
// drop point but no cut scene, so level 8 has cut scene 6 and dummy 6 while level 10 has cut scene
// 7 and dummy 8.
struct HookUpCase {
    int level;
    size_t c, d, t, a, p;
};

void PrintTo(const HookUpCase& h, std::ostream* os) { *os << "level " << h.level; }

class HookUpTest : public LevelFixture, public ::testing::WithParamInterface<HookUpCase> {};

TEST_P(HookUpTest, CutSceneThenHookUpRevealsArrowAndDropPoint) {
    const HookUpCase& h = GetParam();
    levelNo = h.level;
    build();
    frames(1);
    touch("Parking");
    EXPECT_TRUE(active(script->AttachCutScene[h.c]));
    seconds(5);
    EXPECT_FALSE(active(script->AttachCutScene[h.c]));
    // Released at the end of the cut scene, since the player still has to haul the trailer to the
    // drop point.
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(script->Player->transform().position(), bayPose->transform().position());
    EXPECT_FALSE(triggers["Parking"]->gameObject().activeSelf());
    EXPECT_FALSE(active(script->DummyTrailer[h.d]));
    EXPECT_TRUE(active(script->Trailer[h.t]));
    EXPECT_TRUE(script->TrailerAttach);
    EXPECT_TRUE(active(script->Arrow[h.a]));
    EXPECT_TRUE(active(script->DropPoints[h.p]));
    // Exactly one line, so the hook-up ran once for the contact.
    EXPECT_EQ(logCount("Yahoo Level"), 1);
    // The same preset that the start routine gives to levels starting with a trailer.
    EXPECT_FLOAT_EQ(drivingCamera->distance, 22.0f);
    EXPECT_FLOAT_EQ(drivingCamera->height, 9.8f);
    EXPECT_FLOAT_EQ(drivingCamera->pitchAngle, 31.4f);
    EXPECT_TRUE(drivingOn());
}

INSTANTIATE_TEST_SUITE_P(Levels, HookUpTest,
                         ::testing::Values(HookUpCase{3, 1, 1, 0, 0, 1}, HookUpCase{5, 3, 3, 0, 2, 3},
                                           HookUpCase{6, 4, 4, 1, 3, 4}, HookUpCase{7, 5, 5, 1, 4, 5},
                                           HookUpCase{8, 6, 6, 1, 5, 6}, HookUpCase{10, 7, 8, 1, 7, 8}));

TEST_F(PlayerCollisionControlTest, Level4ParkingTakesTenSecondsBeforeArrowAndDropPoint) {
    // Two stages of 5 s follow each other: the cut scene, then the filling view. The body is
    // released and the arrow and drop point appear only at 10 s.
    levelNo = 4;
    build();
    frames(1);
    touch("Parking");
    EXPECT_TRUE(active(script->AttachCutScene[2]));
    seconds(5);
    EXPECT_FALSE(active(script->AttachCutScene[2]));
    // Filling view: chassis still hidden, truck still frozen.
    EXPECT_FALSE(script->Chassis->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(triggers["Parking"]->gameObject().activeSelf());
    // The dummy trailer stays in view during filling and is swapped for Trailer[0] at the end,
    // although TrailerAttach is already true at 5 s.
    EXPECT_TRUE(active(script->DummyTrailer[2]));
    EXPECT_FALSE(active(script->DummyTrailer[9]));
    EXPECT_TRUE(active(script->Truck[0]));
    EXPECT_TRUE(active(script->OilCamera[0]));
    EXPECT_TRUE(script->TrailerAttach);
    EXPECT_FALSE(active(script->Arrow[1]));
    // Brings the time since the contact to 9.9 s, just short of the end of filling.
    seconds(4.9);
    EXPECT_FALSE(active(script->Arrow[1]));
    seconds(0.1);
    EXPECT_FALSE(active(script->Truck[0]));
    EXPECT_FALSE(active(script->OilCamera[0]));
    EXPECT_TRUE(script->Chassis->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(script->Player->transform().position(), bayPose->transform().position());
    EXPECT_TRUE(active(script->Trailer[0]));
    EXPECT_FALSE(active(script->DummyTrailer[2]));
    EXPECT_TRUE(active(script->Arrow[1]));
    EXPECT_TRUE(active(script->DropPoints[2]));
    EXPECT_EQ(logCount("Yahoo Level"), 1);
    EXPECT_FLOAT_EQ(drivingCamera->distance, 22.0f);
}

TEST_F(PlayerCollisionControlTest, Level9FillingStopHidesTrailerFiveSecondsAndKeepsCamera) {
    levelNo = 9;
    build();
    frames(1);
    // Lets the start routine's delayed camera preset pass first; otherwise it would overwrite the
    // distance set below.
    seconds(0.2);
    ASSERT_TRUE(active(script->Trailer[0]));
    // Differs from both the default 12 and the preset 22, so the last check shows whether the
    // stage touched the camera.
    drivingCamera->distance = 30.0f;
    touch("Parking");
    EXPECT_FALSE(triggers["Parking"]->gameObject().activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(active(script->Trailer[0]));
    EXPECT_TRUE(active(script->DummyTrailer[7]));
    EXPECT_TRUE(active(script->OilCamera[1]));
    // Switched off by hand, so that finding the controls on after 5 s proves that the stage itself
    // turns them on.
    SetDrivingControls(false);
    seconds(5);
    EXPECT_TRUE(active(script->Trailer[0]));
    EXPECT_FALSE(active(script->DummyTrailer[7]));
    EXPECT_FALSE(active(script->OilCamera[1]));
    EXPECT_TRUE(active(script->Arrow[6]));
    EXPECT_TRUE(active(script->DropPoints[7]));
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(drivingOn());
    // Level 9 had its trailer from the start and only gets it back here, so no hook-up is
    // recorded.
    EXPECT_FALSE(script->TrailerAttach);
    EXPECT_FLOAT_EQ(drivingCamera->distance, 30.0f);
}

class ShortCourseParkingTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShortCourseParkingTest, ParkingDoesNothing) {
    levelNo = GetParam();
    build();
    frames(1);
    touch("Parking");
    // Longer than the 5 s of a cut scene, so an effect that comes only at its end would show too.
    seconds(6);
    EXPECT_TRUE(triggers["Parking"]->gameObject().activeSelf());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(script->Chassis->activeSelf());
    for (auto& c : script->AttachCutScene) EXPECT_FALSE(active(c));
    EXPECT_FALSE(gamePlay->levelCompletePanel->activeSelf());
}

// Levels 11, 12 and 15 have no parking stage; 0 and 16 lie just outside the range of levels and
// must not be used to pick one.
INSTANTIATE_TEST_SUITE_P(Levels, ShortCourseParkingTest, ::testing::Values(11, 12, 15, 0, 16));

TEST_F(PlayerCollisionControlTest, DropPointEndsAnyLevelThreeSecondsLater) {
    levelNo = 13;
    build();
    frames(1);
    touch("DropPoint");
    EXPECT_FALSE(triggers["DropPoint"]->gameObject().activeSelf());
    EXPECT_TRUE(script->FinishCam->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    // With the extra frame this is still under three seconds; the next 0.1 s takes it past them.
    // The frame after each wait gives the panel time to appear.
    seconds(2.9);
    frames(1);
    EXPECT_FALSE(gamePlay->levelCompletePanel->activeSelf());
    seconds(0.1);
    frames(1);
    EXPECT_TRUE(gamePlay->levelCompletePanel->activeSelf());
}

TEST_F(PlayerCollisionControlTest, UntaggedTriggerDoesNothing) {
    build();
    frames(1);
    touch("Untagged");
    seconds(6);
    // No timed routine is left running: the untagged contact has none pending, and the start
    // routine has finished.
    EXPECT_EQ(engine.runningSequenceCount(), 0u);
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(PlayerCollisionControlTest, ShortArrayEndsOnlyThatStep) {
    levelNo = 3;
    build();
    frames(1);
    // Level 3 reveals DropPoints[1]; after this only index 0 is left, so the hook-up fails at that
    // one step.
    script->DropPoints.resize(1);
    touch("Parking");
    seconds(5);
    // The hook-up stopped at the missing drop point; what came before it happened.
    EXPECT_TRUE(active(script->Arrow[0]));
    EXPECT_TRUE(script->TrailerAttach);
    bool named = false;
    // The log has to name both the array and the index, so that a gap in the scene's data can be
    // found from the message.
    for (const auto& line : log->lines()) named = named || line.find("`DropPoints`[1]") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace level_testing

/*
 * Drives the level controller GamePlay through start, pause, resume, scene changes and the two
 * ways a level can end, and checks the effects on the truck, camera, clock, stored progress and
 * panels. A test first sets the level, mode and stored values on the fixture, then calls build()
 * and runs a frame so that the start code has run before it calls the controller. Many effects
 * come in two steps, some within the call and others in the next frame, so where a check stands
 * relative to frames() is part of what it tests. The parameterized suites hold the rules that
 * depend on level and mode as tables.
 */
#include "game/level/camera_presets.h"
#include "tests/game/level/level_fixture.h"

namespace level_testing {
namespace {

using GamePlayTest = LevelFixture;

TEST_F(GamePlayTest, StartPublishesAndResetsTimeControlAndAds) {
    // These four values all differ from what the start should leave behind, so a start that
    // skipped one of the resets would be noticed. They have to be set before build().
    store->setInt("control", 1);
    selectControllerMode(ControllerMode::SteeringWheel);
    eng::Time::setTimeScale(0.3f);
    eng::Time::setTargetFrameRate(30);
    build();
    frames(1);
    EXPECT_EQ(GamePlay::Instance.get(), gamePlay);
    EXPECT_EQ(eng::Time::targetFrameRate(), 0);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(store->getInt("control"), 0);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::TouchScreen);
    // Compares the whole list, so the order of the two requests counts and an extra one fails too.
    EXPECT_EQ(adRequests, (std::vector<std::string>{"ShowAdmobBanner", "HideAdmobRect"}));
}

TEST_F(GamePlayTest, WithoutAdFacadeTheStartStillRuns) {
    // Cleared before build(), because the start itself makes ad requests.
    AdRequests::setRoute({});
    build();
    frames(1);
    EXPECT_EQ(GamePlay::Instance.get(), gamePlay);
    EXPECT_EQ(store->getInt("control"), 0);
}

// The setters take effect in the next frame, not in the call. The last part changes the music
// source behind the controller's back: the following frame puts 0.25 back, which shows that the
// volume is applied again even when no setter was called.
TEST_F(GamePlayTest, VolumesApplyEveryFrame) {
    build();
    frames(1);
    gamePlay->SetVolume(0.25f);
    gamePlay->SetSfx(0.5f);
    EXPECT_FLOAT_EQ(gamePlay->Music->volume(), 1.0f);  // applied by the next frame
    frames(1);
    EXPECT_FLOAT_EQ(gamePlay->Music->volume(), 0.25f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.5f);
    gamePlay->Music->setVolume(1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(gamePlay->Music->volume(), 0.25f);
}

// The truck freezes within the call, while the panel waits for the next frame. The time scale
// stays 1 throughout, so the level clock has to be held by something other than stopped engine
// time.
TEST_F(GamePlayTest, PauseFreezesTruckAtOnceAndShowsPanelNextFrameWhileTheClockHolds) {
    levelNo = 1;
    build();
    frames(60);
    gamePlay->Pause();
    EXPECT_EQ(gamePlay->BtnTap->playCount(), 1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(gamePlay->pausePanel->activeSelf());
    frames(1);
    EXPECT_TRUE(gamePlay->pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // Read after the frame that shows the panel, since the clock still runs during that frame.
    // Reading it right after Pause() would make the comparison below fail.
    const float before = timer->timer;
    seconds(60);
    EXPECT_FLOAT_EQ(timer->timer, before);
    gamePlay->Resume();
    seconds(1);
    // Allows a small difference, because one second is summed up from many float steps.
    EXPECT_NEAR(timer->timer, before - 1.0f, 1e-3f);
}

// Level 1 has a minute left after 140 seconds. The pause lasts two minutes, twice what is left, so
// a clock that kept running would fail the level before Resume().
TEST_F(GamePlayTest, PauseOnTheTimerHoldsTheFailureUntilResume) {
    levelNo = 1;
    build();
    seconds(140);  // 01:00 left
    EXPECT_EQ(timer->levelTime->text(), "01:00");
    gamePlay->Pause();
    seconds(120);
    EXPECT_FALSE(gamePlay->levelFailPanel->activeSelf());
    EXPECT_EQ(timer->levelTime->text(), "00:59");  // the frame before the panel showed
    gamePlay->Resume();
    seconds(59);
    EXPECT_FALSE(gamePlay->levelFailPanel->activeSelf());
    seconds(1);
    // The failure panel shows a frame after the failure, so the last second alone may not be
    // enough to see it.
    frames(1);
    EXPECT_TRUE(gamePlay->levelFailPanel->activeSelf());
    EXPECT_EQ(gamePlay->failReasonText->text(), "Time is up");
}

// One resume: the level, whether a trailer is attached, and the camera expected afterwards. When
// `moves` is false the camera values and the log text aren't used, so those rows hold zeros and an
// empty string.
struct ResumeCase {
    int level;
    bool trailer;
    bool moves;
    float distance, height, pitch;
    const char* log;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.trailer ? " with" : " without") << " trailer";
}

class GamePlayResumeTest : public LevelFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(GamePlayResumeTest, ResumeUnfreezesHidesPanelAndRestoresCameraOnSomeLevels) {
    const ResumeCase& c = GetParam();
    levelNo = c.level;
    mode = 2;  // no trailer or camera change at start in mode 2
    build();
    frames(2);
    gamePlay->Pause();
    frames(1);
    // Set between Pause() and Resume(), so the flag as it stands at the moment of resuming picks
    // the camera position.
    script->TrailerAttach = c.trailer;
    // Any value but 1 would do; it makes the reset in Resume() visible.
    eng::Time::setTimeScale(0.5f);
    gamePlay->Resume();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gamePlay->pausePanel->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    if (c.moves) {
        EXPECT_FLOAT_EQ(drivingCamera->distance, c.distance);
        EXPECT_FLOAT_EQ(drivingCamera->height, c.height);
        EXPECT_FLOAT_EQ(drivingCamera->pitchAngle, c.pitch);
        EXPECT_EQ(logCount(c.log), 1);
    } else {
        // The distance and height of a camera that was not moved, which match neither of the two
        // resume positions.
        EXPECT_FLOAT_EQ(drivingCamera->distance, 12.0f);
        EXPECT_FLOAT_EQ(drivingCamera->height, 5.0f);
        EXPECT_EQ(logCount("Camera Change position ONE") + logCount("Camera Not Change position"), 0);
    }
}

// Levels 3 to 8 and 10 move the camera, and the trailer flag picks where to: distance 22 with it,
// 9 without. Level 5 appears with both values to show that the flag decides and not the level.
// Level 9 sits between moving levels but leaves the camera alone with either value, as do 1, 2,
// 11, 12, 13 and 15.
INSTANTIATE_TEST_SUITE_P(
    Levels, GamePlayResumeTest,
    ::testing::Values(ResumeCase{5, true, true, 22.0f, 9.8f, 31.4f, "Camera Change position ONE"},
                      ResumeCase{5, false, true, 9.0f, 6.5f, 31.11f, "Camera Not Change position"},
                      ResumeCase{3, false, true, 9.0f, 6.5f, 31.11f, "Camera Not Change position"},
                      ResumeCase{10, true, true, 22.0f, 9.8f, 31.4f, "Camera Change position ONE"},
                      ResumeCase{4, false, true, 9.0f, 6.5f, 31.11f, "Camera Not Change position"},
                      ResumeCase{6, true, true, 22.0f, 9.8f, 31.4f, "Camera Change position ONE"},
                      ResumeCase{7, false, true, 9.0f, 6.5f, 31.11f, "Camera Not Change position"},
                      ResumeCase{8, true, true, 22.0f, 9.8f, 31.4f, "Camera Change position ONE"},
                      ResumeCase{9, true, false, 0, 0, 0, ""}, ResumeCase{9, false, false, 0, 0, 0, ""},
                      ResumeCase{1, true, false, 0, 0, 0, ""}, ResumeCase{2, true, false, 0, 0, 0, ""},
                      ResumeCase{11, true, false, 0, 0, 0, ""}, ResumeCase{12, true, false, 0, 0, 0, ""},
                      ResumeCase{13, false, false, 0, 0, 0, ""}, ResumeCase{15, true, false, 0, 0, 0, ""}));

// Restart sets the time scale back within the call, and the load is seen after the next frame. It
// makes no tap sound, unlike Menu and Next. The level number must come through unchanged, or the
// reloaded scene would start another level.
TEST_F(GamePlayTest, RestartReloadsByBuildIndexKeepingTheLevel) {
    levelNo = 7;
    build();
    frames(1);
    eng::Time::setTimeScale(0.2f);
    gamePlay->Restart();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(gamePlay->BtnTap->playCount(), 0);
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(HandOver::levelNo, 7);
}

TEST_F(GamePlayTest, MenuLoadsTheMenuScene) {
    build();
    frames(1);
    gamePlay->Menu();
    EXPECT_EQ(gamePlay->BtnTap->playCount(), 1);
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
}

// What Next does from a level: the level number left in HandOver and the scene loaded.
struct NextCase {
    int level;
    int levelAfter;
    const char* loads;  // scene loaded, or "" for none
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << "level " << c.level; }

class GamePlayNextTest : public LevelFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(GamePlayNextTest, NextGoesOnOrBackToMenu) {
    const NextCase& c = GetParam();
    levelNo = c.level;
    build();
    frames(1);
    gamePlay->Next();
    EXPECT_EQ(gamePlay->BtnTap->playCount(), 1);
    frames(1);
    EXPECT_EQ(HandOver::levelNo, c.levelAfter);
    // Turns the first character of the name into the choice: "" ends at once and gives an empty
    // list, so a row without a scene demands that nothing at all was loaded.
    const std::vector<std::string> expected =
        *c.loads ? std::vector<std::string>{c.loads} : std::vector<std::string>{};
    EXPECT_EQ(loads, expected);
}

// Level 9 is the last that leads on, to 10. From 10 the menu loads and the number stays 10. From
// 12 and 15 the tap still sounds, but no scene loads and the number is kept.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayNextTest,
                         ::testing::Values(NextCase{1, 2, "GamePlay"}, NextCase{9, 10, "GamePlay"},
                                           NextCase{10, 10, "MainMenu"}, NextCase{12, 12, ""},
                                           NextCase{15, 15, ""}));

// The stored value decides the direction: 0 becomes 1 with the wheel, 1 becomes 0 with the touch
// screen. The log count stays at 1 after the second switch, as just the change to the wheel writes
// the line.
TEST_F(GamePlayTest, ControlSwitchTogglesBetweenArrowsAndWheel) {
    build();
    frames(1);
    ASSERT_EQ(store->getInt("control"), 0);
    gamePlay->ChangeControl();
    EXPECT_EQ(store->getInt("control"), 1);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::SteeringWheel);
    EXPECT_EQ(logCount("Switch Control"), 1);
    gamePlay->ChangeControl();
    EXPECT_EQ(store->getInt("control"), 0);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::TouchScreen);
    EXPECT_EQ(logCount("Switch Control"), 1);
    // Neither 0 nor 1, so the switch leaves both the value and the mode alone. It is stored after
    // the start, which would have reset it to 0.
    store->setInt("control", 7);
    gamePlay->ChangeControl();
    EXPECT_EQ(store->getInt("control"), 7);
    EXPECT_EQ(selectedControllerMode(), ControllerMode::TouchScreen);
}

TEST_F(GamePlayTest, GasSetsDragAndHornPlays) {
    build();
    frames(1);
    gamePlay->GasPress();
    // Holding the gas lowers the drag to a tenth of the released value, 0.05 against 0.5.
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    gamePlay->GasRelease();
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    gamePlay->HornPlay();
    EXPECT_EQ(gamePlay->hornAudio->playCount(), 1);
}

// The call switches off one set of buttons but not the canvas's, restores the time scale and hides
// the truck; the panel follows a frame later.
TEST_F(GamePlayTest, FailHidesTruckAtOnceAndShowsPanelNextFrame) {
    build();
    frames(1);
    eng::Time::setTimeScale(0.0f);
    gamePlay->LevelFail();
    EXPECT_FALSE(ownButtons->enabled());
    EXPECT_TRUE(canvasButtons->enabled());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(script->Player->activeSelf());
    EXPECT_FALSE(gamePlay->levelFailPanel->activeSelf());
    frames(1);
    EXPECT_TRUE(gamePlay->levelFailPanel->activeSelf());
}

// One completion: the progress stored before and after under "levels" and "levels1". A 0 before
// means the key is not written at all, and a 0 after means it must still be absent.
struct CompleteCase {
    const char* what;
    int mode;
    int level;
    int levelsBefore;
    int levels1Before;
    int levelsAfter;
    int levels1After;
    bool logsMode;
};

void PrintTo(const CompleteCase& c, std::ostream* os) { *os << c.what; }

class GamePlayCompleteTest : public LevelFixture, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(GamePlayCompleteTest, CompletionPaysAndAppliesTheUnlockRule) {
    const CompleteCase& c = GetParam();
    mode = c.mode;
    levelNo = c.level;
    // Skipping zeros keeps the key out of the store, which lets the hasKey checks below tell "not
    // written" from "written as 0".
    if (c.levelsBefore) store->setInt("levels", c.levelsBefore);
    if (c.levels1Before) store->setInt("levels1", c.levels1Before);
    build();
    frames(1);
    gamePlay->LevelComplete();
    EXPECT_FALSE(ownButtons->enabled());
    EXPECT_FALSE(gamePlay->levelCompletePanel->activeSelf());
    // The payment belongs to the next frame, together with the panel, so the balance is still 0
    // right after the call.
    EXPECT_EQ(store->getInt("Coin"), 0);
    frames(1);
    EXPECT_TRUE(gamePlay->levelCompletePanel->activeSelf());
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_EQ(store->getInt("levels"), c.levelsAfter);
    EXPECT_EQ(store->getInt("levels1"), c.levels1After);
    EXPECT_EQ(store->hasKey("levels"), c.levelsBefore != 0 || c.levelsAfter != 0);
    EXPECT_EQ(store->hasKey("levels1"), c.levels1Before != 0 || c.levels1After != 0);
    EXPECT_EQ(logCount(fmt::format("Mode {}", c.mode)), c.logsMode ? 1 : 0);
}

// Mode 1 writes "levels" and mode 2 writes "levels1"; modes 0 and 3 write neither but are paid all
// the same. The new value is the level plus one, at most 10, and is stored when it is higher than
// the old one: level 4 from nothing gives 5, level 3 with 7 stored stays 7, and level 12 with 3
// stored gives 10. The tests are named by index because the descriptions contain spaces and
// colons, which test names can't.
INSTANTIATE_TEST_SUITE_P(
    Rules, GamePlayCompleteTest,
    ::testing::Values(CompleteCase{"first completion of level 4", 1, 4, 0, 0, 5, 0, true},
                      CompleteCase{"replay below progress", 1, 3, 7, 0, 7, 0, true},
                      CompleteCase{"level 10 at the ceiling", 1, 10, 10, 0, 10, 0, true},
                      CompleteCase{"level 10 from 10: no eleven", 2, 10, 0, 10, 0, 10, true},
                      CompleteCase{"level 9 in order opens 10", 1, 9, 9, 0, 10, 0, true},
                      CompleteCase{"from 9 level 10 stores 10, not 11", 1, 10, 9, 0, 10, 0, true},
                      CompleteCase{"level 12 started directly stores 10", 1, 12, 3, 0, 10, 0, true},
                      CompleteCase{"10 is never raised", 2, 12, 0, 10, 0, 10, true},
                      CompleteCase{"mode 2 leaves levels alone", 2, 1, 4, 0, 4, 2, true},
                      CompleteCase{"mode 0 writes no progress", 0, 3, 0, 0, 0, 0, false},
                      CompleteCase{"mode 3 writes no progress", 3, 3, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<CompleteCase>& param) { return std::to_string(param.index); });

// The three counters add up to the 1500 coins paid: 800 + 200 + 500. Three seconds are enough for
// them to finish, with one sound for each.
TEST_F(GamePlayTest, CompletionCountersRunTo800_200_500AndSoundEach) {
    mode = 1;
    levelNo = 4;
    build();
    frames(1);
    gamePlay->LevelComplete();
    seconds(3);
    EXPECT_EQ(gamePlay->Earning->text(), "800");
    EXPECT_EQ(gamePlay->Bonus->text(), "200");
    EXPECT_EQ(gamePlay->Rewards->text(), "500");
    EXPECT_EQ(gamePlay->CoinCountSound->playCount(), 3);
}

// A sequence of endings for one level and whether it counts as completed, which the first entry
// alone settles.
struct EndingsCase {
    const char* name;
    std::vector<char> endings;  ///< 'C' LevelComplete, 'F' LevelFail, each a frame apart
    bool completed;             ///< the first ending decides
};

void PrintTo(const EndingsCase& c, std::ostream* os) { *os << c.name; }

class GamePlayEndingsTest : public LevelFixture, public ::testing::WithParamInterface<EndingsCase> {};

TEST_P(GamePlayEndingsTest, TheFirstEndingDecidesAndLaterOnesDoNothing) {
    const EndingsCase& c = GetParam();
    build();
    frames(1);
    EXPECT_EQ(gamePlay->outcome(), GamePlay::Outcome::Playing);
    EXPECT_EQ(gamePlay->failReasonText->text(), "");
    for (char ending : c.endings) {
        if (ending == 'C')
            gamePlay->LevelComplete();
        else
            gamePlay->LevelFail(GamePlay::FailCause::Water);
        // Lets the delayed part of an ending, such as the payment and the panel, run before the
        // next ending arrives.
        frames(1);
    }
    // Gives the coin counters time to finish, so a second count started by a later ending would
    // raise the number of sounds above 3.
    seconds(3);
    EXPECT_EQ(gamePlay->outcome(), c.completed ? GamePlay::Outcome::Completed : GamePlay::Outcome::Failed);
    // A second payment would show here as 3000. The progress value and the mode line below guard
    // against a repeated completion in the same way.
    EXPECT_EQ(store->getInt("Coin"), c.completed ? 1500 : 0);
    EXPECT_EQ(store->getInt("levels"), c.completed ? 2 : 0);
    EXPECT_EQ(logCount("Mode 1"), c.completed ? 1 : 0);
    EXPECT_EQ(gamePlay->CoinCountSound->playCount(), c.completed ? 3 : 0);
    EXPECT_EQ(gamePlay->levelCompletePanel->activeSelf(), c.completed);
    EXPECT_EQ(gamePlay->levelFailPanel->activeSelf(), !c.completed);
    // A failure hides the truck, so it must still be visible when a failure comes after a
    // completion.
    EXPECT_EQ(script->Player->activeSelf(), c.completed);
    EXPECT_EQ(gamePlay->failReasonText->text(), c.completed ? "" : "The truck went into the water");
}

INSTANTIATE_TEST_SUITE_P(Orders, GamePlayEndingsTest,
                         ::testing::Values(EndingsCase{"CompleteTwice", {'C', 'C'}, true},
                                           EndingsCase{"FailAfterComplete", {'C', 'F', 'C'}, true},
                                           EndingsCase{"CompleteAfterFail", {'F', 'C'}, false},
                                           EndingsCase{"FailTwice", {'F', 'F', 'C'}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// No frame runs between the two calls, so the first failure has to settle the reason within the
// call and not in its delayed part.
TEST_F(GamePlayTest, ALaterFailureKeepsTheFirstReason) {
    build();
    frames(1);
    gamePlay->LevelFail(GamePlay::FailCause::Crash);
    gamePlay->LevelFail(GamePlay::FailCause::TimeUp);
    EXPECT_EQ(gamePlay->failReasonText->text(), "The truck crashed");
}

// Resume normally unfreezes the truck, but after a completion it must not, or the truck could move
// behind the completion panel. The pause panel still has to close.
TEST_F(GamePlayTest, ACompletedLevelKeepsItsTruckFrozenThroughPauseAndResume) {
    mode = 2;
    build();
    frames(1);
    body->isKinematic = true;  // as every finish leaves it
    gamePlay->LevelComplete();
    frames(1);
    EXPECT_FALSE(gamePlay->ControlBtns->activeSelf());
    gamePlay->Pause();
    frames(1);
    gamePlay->Resume();
    EXPECT_FALSE(gamePlay->pausePanel->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    // Leaves time for mode 2's own handling to run again after the resume.
    frames(2);
    // Mode 2 no longer hands the truck back once the level has ended.
    EXPECT_FALSE(gamePlay->ControlBtns->activeSelf());
}

TEST_F(GamePlayTest, DestroyedControllerReadsNullThroughInstance) {
    build();
    frames(1);
    // Fatal, so that the check for null below can't pass merely because Instance was never set.
    ASSERT_TRUE(GamePlay::Instance);
    engine.destroy(gamePlay->gameObject());
    frames(1);
    EXPECT_FALSE(GamePlay::Instance);
    // Using the reference after the controller is gone raises an exception the caller can catch,
    // instead of reaching into a destroyed object.
    EXPECT_THROW(GamePlay::Instance->LevelFail(), eng::NullReference);
}

}  // namespace
}  // namespace level_testing

/*
 * Exercises the level countdown, from its pure rules up to its effect on a running level. The
 * limit table and the field formatting are checked as plain functions. The remaining tests build a
 * level, step the engine and read the label, the timer value and the fail state. Each of them
 * picks its level number before building, and the step of 0 s lets the start routine turn the
 * label's text into the starting time before any of it is spent.
 */
#include "tests/game/level/level_fixture.h"

namespace level_testing {
namespace {

// Limits are seconds held as text. They rise up to level 10, drop at level 11 and from there
// repeat every five levels: 13 and 18 both get 150, 14 and 19 both get 185.
TEST(TimerTestRules, LimitsByLevelNumber) {
    const std::pair<int, const char*> limits[] = {
        {1, "200"},  {2, "300"},  {3, "320"},  {4, "340"},  {5, "370"},  {6, "380"},  {7, "390"},
        {8, "400"},  {9, "410"},  {10, "420"}, {11, "170"}, {12, "160"}, {13, "150"}, {14, "185"},
        {15, "180"}, {16, "170"}, {17, "160"}, {18, "150"}, {19, "185"}, {20, "180"}};
    for (const auto& [level, text] : limits) EXPECT_EQ(TimerTest::limitText(level), text) << level;
    // Outside 1 to 20 there is no text at all, which is why the level 25 tests below can supply
    // their own label.
    for (int level : {0, -1, 21, 100}) EXPECT_FALSE(TimerTest::limitText(level)) << level;
}

// Two digits are a minimum width, so 120 keeps all three. A minus sign comes on top of the two
// digits, and negative zero prints without one.
TEST(TimerTestRules, TwoDigitPattern) {
    const std::pair<float, const char*> cases[] = {{0, "00"},   {3, "03"},    {20, "20"},   {120, "120"},
                                                   {-1, "-01"}, {-12, "-12"}, {-0.0f, "00"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(TimerTest::twoDigits(value), text) << value;
}

struct LabelCase {
    int level;
    const char* atLoad;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << "level " << c.level; }

class TimerLabelTest : public LevelFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TimerLabelTest, FirstFrameShowsTheFullLimit) {
    levelNo = GetParam().level;
    build();
    // The load frame of a scene has a delta time of 0; emulate it with a frame of 0 s.
    engine.step(0.0);
    EXPECT_EQ(timer->levelTime->text(), GetParam().atLoad);
    EXPECT_EQ(timer->levelNo->text(), " " + std::to_string(GetParam().level));
}

// The limit is split into minutes and seconds: level 14 has 185 s, which is 3 * 60 + 5 and reads
// 03:05.
INSTANTIATE_TEST_SUITE_P(Levels, TimerLabelTest,
                         ::testing::Values(LabelCase{1, "03:20"}, LabelCase{10, "07:00"},
                                           LabelCase{13, "02:30"}, LabelCase{12, "02:40"},
                                           LabelCase{14, "03:05"}));

using TimerFixture = LevelFixture;

TEST_F(TimerFixture, CountsDownAndFailsExactlyOnceAfterTheLimit) {
    levelNo = 13;  // 150 s
    build();
    engine.step(0.0);
    // 150 - 65.5 leaves 84.5 s, one whole minute and 24.5 s, whose fraction is dropped.
    seconds(65.5);
    EXPECT_EQ(timer->levelTime->text(), "01:24");
    EXPECT_FLOAT_EQ(timer->timerMinuts, 1.0f);
    EXPECT_FLOAT_EQ(timer->timerSeconds, 24.0f);
    // Stops one sixtieth of a second short of the limit, so that the single frame after it is the
    // expiry.
    seconds(150 - 65.5 - 1.0 / 60.0);
    EXPECT_TRUE(script->Player->activeSelf());
    frames(1);  // reaches 0: the expiry
    EXPECT_FLOAT_EQ(timer->timer, 0.0f);
    EXPECT_FALSE(script->Player->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    frames(1);
    EXPECT_TRUE(gamePlay->levelFailPanel->activeSelf());
    // Below zero the same formula shows negative fields; the failure does not repeat.
    gamePlay->levelFailPanel->setActive(false);
    seconds(0.5);
    EXPECT_EQ(timer->levelTime->text(), "-01:-01");
    // The panel was hidden by hand above, so a repeated failure would bring it back.
    seconds(5);
    EXPECT_FALSE(gamePlay->levelFailPanel->activeSelf());
    EXPECT_EQ(ownButtons->enabled(), false);
}

TEST_F(TimerFixture, UnparsableLabelEndsOnlyTheStartRoutine) {
    levelNo = 25;  // no limit: the label keeps the scene's text
    build();
    timer->levelTime->setText("soon");
    engine.step(0.0);
    EXPECT_EQ(timer->levelNo->text(), "1");  // step 4 never ran
    bool logged = false;
    for (const auto& line : log->lines())
        logged = logged || line.find("'soon' is not a whole number") != std::string::npos;
    EXPECT_TRUE(logged);
    seconds(3);
    EXPECT_EQ(timer->levelTime->text(), "-01:-03");  // the per-frame routine still runs
    EXPECT_TRUE(script->Player->activeSelf());       // but never fires
}

TEST_F(TimerFixture, NumericSceneTextServesAsLimitForOtherLevels) {
    levelNo = 25;
    build();
    timer->levelTime->setText("5");
    engine.step(0.0);
    EXPECT_EQ(timer->levelTime->text(), "00:05");
    seconds(5);
    EXPECT_FALSE(script->Player->activeSelf());
}

TEST_F(TimerFixture, MissingControllerAtExpiryDoesNotFreezeTime) {
    levelNo = 13;
    build();
    engine.step(0.0);
    engine.destroy(gamePlay->gameObject());
    seconds(151);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(TimerFixture, CompletionStopsTheCountdownWhereItStood) {
    levelNo = 13;
    build();
    engine.step(0.0);
    seconds(10);
    gamePlay->LevelComplete();
    const float stood = timer->timer;
    const std::string shown = timer->levelTime->text();
    // Longer than the 140 s that were left, so a countdown still running would have failed the
    // level.
    seconds(200);
    EXPECT_FLOAT_EQ(timer->timer, stood);
    EXPECT_EQ(timer->levelTime->text(), shown);
    EXPECT_TRUE(script->Player->activeSelf());
    EXPECT_FALSE(gamePlay->levelFailPanel->activeSelf());
}

TEST_F(TimerFixture, AfterAFailureTheCountdownRunsOnBelowZero) {
    levelNo = 13;
    build();
    engine.step(0.0);
    seconds(10);
    gamePlay->LevelFail(GamePlay::FailCause::Water);
    // 10 + 145 s is 5 s past the limit of 150 s; the tolerance absorbs float rounding over many
    // frames.
    seconds(145);
    EXPECT_NEAR(timer->timer, -5.0f, 1e-3f);
    // The expiry below zero fails nothing more and leaves the time scale at 1.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(gamePlay->failReasonText->text(), "The truck went into the water");
}

}  // namespace
}  // namespace level_testing

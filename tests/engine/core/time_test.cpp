// The engine clock: integer ticks, time scale, the load frame, fixed steps.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::Time;

using TimeTest = CoreTest;

class FrameRateTest : public CoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRateTest, WholeSecondsOfFramesSumExactly) {
    const int fps = GetParam();
    // Integer division gives the shorter of the two possible frame lengths. At 60 fps and a
    // million ticks a second that is 16,666, and the carried remainder makes some frames 16,667.
    const eng::Ticks nominal = eng::kTicksPerSecond / fps;
    const eng::Ticks start = engine->timeTicks();
    for (int i = 0; i < 3 * fps; ++i) {
        step(1, 1.0 / fps);
        // Each frame is within a tick of the real frame time; the remainder is carried.
        EXPECT_GE(engine->deltaTicks(), nominal);
        EXPECT_LE(engine->deltaTicks(), nominal + 1);
    }
    // Compared as integers without a tolerance: if each frame dropped its remainder, 180 frames at
    // 60 fps would end 120 ticks short.
    EXPECT_EQ(engine->timeTicks() - start, 3 * eng::kTicksPerSecond);
    EXPECT_EQ(engine->unscaledTimeTicks() - start, 3 * eng::kTicksPerSecond);
    EXPECT_FLOAT_EQ(Time::time(), 3.0f);
    EXPECT_EQ(Time::frameCount(), 3 * fps);
}

// Of these rates only 50 divides a million ticks evenly; the others depend on the carried
// remainder.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest, ::testing::Values(24, 30, 50, 60, 75, 120, 144));

struct ScaleCase {
    const char* name;
    float timeScale;
    int frames;
    // Frames / 60 * scale in ticks: 300 frames at 0.2 are 5 s of real time and 1 s of scaled time.
    eng::Ticks expectedScaled;
};

class TimeScaleTest : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledTimeIsRealTimeTimesTheScale) {
    const ScaleCase& c = GetParam();
    engine->setTimeScale(c.timeScale);
    step(c.frames);
    EXPECT_EQ(engine->timeTicks(), c.expectedScaled);
    EXPECT_EQ(engine->unscaledTimeTicks(), c.frames * eng::kTicksPerSecond / 60);
    // Both values come from whole ticks, so they may differ from the exact product by less than a
    // tick, which is one microsecond.
    EXPECT_NEAR(Time::deltaTime(), Time::unscaledDeltaTime() * c.timeScale, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleTest,
                         ::testing::Values(ScaleCase{"Normal", 1.0f, 120, 2'000'000},
                                           ScaleCase{"Half", 0.5f, 120, 1'000'000},
                                           ScaleCase{"Double", 2.0f, 60, 2'000'000},
                                           ScaleCase{"FinishLineSlowMotion", 0.2f, 300, 1'000'000},
                                           ScaleCase{"Stopped", 0.0f, 120, 0}),
                         CaseName());

TEST_F(TimeTest, TimeScaleDefaultsToOneAndRefusesNegatives) {
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(-2.0f);
    // A negative scale is stored as zero and not ignored, which would have left the default of 1.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(0.2f);
    EXPECT_EQ(engine->timeScale(), 0.2f);
}

TEST_F(TimeTest, TargetFrameRateDefaultsToNoTarget) {
    EXPECT_EQ(Time::targetFrameRate(), 0);
    Time::setTargetFrameRate(60);
    EXPECT_EQ(engine->targetFrameRate(), 60);
    // The target frame rate leaves the length of the fixed step alone.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, NegativeFrameTimeCountsAsZero) {
    step(1, -1.0);
    EXPECT_EQ(engine->deltaTicks(), 0);
    EXPECT_EQ(engine->timeTicks(), 0);
}

TEST_F(TimeTest, LongFramesCountUpToTheLimit) {
    struct Row {
        double limit, frameSeconds;
        eng::Ticks expected;
    };
    const double windowed = eng::Engine::kWindowedMaxFrameSeconds;
    // A limit of zero or less means no limit. The windowed limit is 0.35 s: a longer frame is cut
    // to it, while a frame of exactly that length or shorter counts in full.
    for (const Row& r : {Row{0.0, 1.0, 1'000'000}, Row{windowed, 1.0, 350'000}, Row{windowed, 0.35, 350'000},
                         Row{windowed, 0.2, 200'000}, Row{-1.0, 2.0, 2'000'000}}) {
        SCOPED_TRACE(testing::Message() << "limit " << r.limit << ", frame " << r.frameSeconds);
        engine->setMaxFrameSeconds(r.limit);
        engine->setTimeScale(0.5f);
        step(1, r.frameSeconds);
        EXPECT_EQ(engine->unscaledDeltaTicks(), r.expected);
        // The limit comes first. A 1 s frame cut to 350,000 ticks gives 175,000 at half scale;
        // scaling first would give 500,000 and then 350,000.
        EXPECT_EQ(engine->deltaTicks(), r.expected / 2) << "the scale applies to the counted time";
    }
}

TEST_F(TimeTest, ReadingTimeWithoutAnEngineRaises) {
    // Time reads from the current engine, so with none left it must raise rather than return a
    // stale value.
    engine.reset();
    EXPECT_THROW(Time::deltaTime(), eng::EngineError);
    EXPECT_FALSE(eng::Engine::exists());
}

// --- the load frame -------------------------------------------------------------------------

TEST_F(TimeTest, TheLoadFrameHasDeltaTimeZero) {
    struct Seen {
        // The defaults lie outside what a frame time can be, so they can't pass for a recorded
        // zero.
        float delta = -1, unscaled = -1;
    };
    static std::vector<Seen> seen;
    seen.clear();
    CodeScenes scenes;
    scenes.define("GamePlay", [](eng::Scene& s) {
        auto record = [](Probe&) { seen.push_back({Time::deltaTime(), Time::unscaledDeltaTime()}); };
        // Start and Update share one recorder, so the list shows the order in which they ran.
        CodeScenes::object(s, "Timer").addComponent<Probe>().on("Start", record).on("Update", record);
    });
    restart({{{"GamePlay", "scenes/gameplay.json"}}, scenes.reader()});
    // Moves the clock off zero first, so that an unchanged time after the load differs from a
    // clock that was reset.
    step(10);
    const eng::Ticks before = engine->timeTicks();
    const std::int64_t frame = engine->frameCount();

    // The request is carried out in the next step, which makes that step the load frame.
    engine->loadScene("GamePlay");
    step(1, 0.3);  // however long the frame took
    EXPECT_EQ(engine->frameCount(), frame + 1);
    EXPECT_EQ(engine->timeTicks(), before) << "no time passes in the load frame";
    EXPECT_EQ(engine->deltaTicks(), 0);
    EXPECT_EQ(engine->unscaledDeltaTicks(), 0);
    step();
    // Start and Update from the load frame, then Update from the frame after it.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].delta, 0.0f) << "Start of the load frame";
    EXPECT_EQ(seen[0].unscaled, 0.0f);
    EXPECT_EQ(seen[1].delta, 0.0f) << "Update of the load frame";
    EXPECT_NEAR(seen[2].delta, 1.0 / 60, 1e-6) << "the next frame runs normally";
}

TEST_F(TimeTest, FailedLoadIsNotALoadFrame) {
    CodeScenes scenes;
    restart({{{"Missing", "scenes/missing.json"}}, scenes.reader()});
    engine->loadScene("Missing");
    step();
    EXPECT_TRUE(logged("Scene 'Missing' couldn't be loaded: no scene is defined as 'Missing'")) << allLogs();
    // Right after a restart no remainder has been carried yet, so the first frame has the
    // rounded-down length of 16,666 ticks.
    EXPECT_EQ(engine->deltaTicks(), eng::kTicksPerSecond / 60) << "the frame's time counts as usual";
}

TEST_F(TimeTest, TimeScaleSurvivesASceneLoad) {
    CodeScenes scenes;
    scenes.define("MainMenu", [](eng::Scene&) {});
    restart({{{"MainMenu", "scenes/main_menu.json"}}, scenes.reader()});
    engine->setTimeScale(0.25f);
    engine->loadScene("MainMenu");
    step(2);
    EXPECT_EQ(engine->activeScene()->name, "MainMenu");
    EXPECT_EQ(engine->timeScale(), 0.25f);
}

// --- fixed steps ------------------------------------------------------------------------------

class CountFixedSteps final : public eng::EngineSystem {
public:
    void fixedStep(double) override { ++steps; }
    int steps = 0;
};

struct FixedCase {
    const char* name;
    double frameSeconds;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public CoreTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, AsManyStepsAsTheScaledTimeOwes) {
    const FixedCase& c = GetParam();
    auto counter = std::make_shared<CountFixedSteps>();
    engine->addSystem(counter);
    probe("Body");
    engine->setTimeScale(c.timeScale);
    step(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // Components must see the same number of fixed steps as engine systems.
    EXPECT_EQ(countOf("Body.FixedUpdate"), c.expectedSteps);
}

// Steps are the scaled time divided by 0.02 s, with the rest carried over. Two frames of 0.05 s
// give 2 steps with 0.01 s left, then 3 steps, so 5 in all.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(FixedCase{"OnePerFrameAt50Fps", 0.02, 1.0f, 10, 10},
                                           FixedCase{"FiftyPerSecondAt60Fps", 1.0 / 60, 1.0f, 60, 50},
                                           FixedCase{"SeveralInALongFrame", 0.05, 1.0f, 2, 5},
                                           FixedCase{"EveryOtherFrameAt100Fps", 0.01, 1.0f, 10, 5},
                                           FixedCase{"HalfAsManyAtHalfScale", 0.02, 0.5f, 10, 5},
                                           FixedCase{"NoneAtScaleZero", 0.02, 0.0f, 10, 0}),
                         CaseName());

// A level plays the same whatever ran before it: the time owed to fixed steps and the scaled
// time's fraction left by the scene before are not carried into a loaded one, so its fixed
// steps fall on the same frames as in a run that started with it.
TEST_F(TimeTest, ASceneLoadStartsTheFixedStepsAfresh) {
    CodeScenes scenes;
    scenes.define("GamePlay", [](eng::Scene&) {});
    struct Before {
        const char* name;
        double frameSeconds;
        float timeScale;
        int frames;
    };
    // The first row runs no frames and sets the pattern to match. A frame of 0.035 s takes one
    // step and leaves 15 ms; the slowed row leaves part of a tick in the scaled time.
    const Before befores[] = {
        {"nothing", 0.0, 1.0f, 0}, {"15 ms owed", 0.035, 1.0f, 1}, {"a slowed fraction", 1.0 / 60, 0.3f, 7}};
    std::vector<int> first;
    for (const Before& b : befores) {
        SCOPED_TRACE(b.name);
        restart({{{"GamePlay", "scenes/gameplay.json"}}, scenes.reader()});
        auto counter = std::make_shared<CountFixedSteps>();
        engine->addSystem(counter);
        engine->setTimeScale(b.timeScale);
        step(b.frames, b.frameSeconds);
        // The scale survives a load, so it is put back by hand; otherwise the slowed row would
        // differ for that reason alone.
        engine->setTimeScale(1.0f);
        engine->loadScene("GamePlay");
        std::vector<int> stepsPerFrame;
        // The first of these is the load frame, in which no time passes. If 15 ms were carried
        // over, the next frame would reach about 31.7 ms and take a step, where a fresh start has
        // 16.7 ms and takes none.
        for (int i = 0; i < 12; ++i) {
            const int before = counter->steps;
            step(1, 1.0 / 60);
            stepsPerFrame.push_back(counter->steps - before);
        }
        if (first.empty())
            first = stepsPerFrame;
        else
            EXPECT_EQ(stepsPerFrame, first);
    }
}

/// Records what game code reads as the frame time in FixedUpdate and in Update.
class DeltaReader final : public eng::Component {
public:
    ENG_COMPONENT(DeltaReader)

public:
    // The same call gives a different value by phase: the fixed step here, the frame's time in
    // Update.
    void FixedUpdate() override { fixed.push_back(eng::Time::deltaTime()); }
    void Update() override { update.push_back(eng::Time::deltaTime()); }
    std::vector<float> fixed, update;
};

TEST_F(TimeTest, DeltaTimeInFixedUpdateIsTheFixedStep) {
    auto* reader = &engine->createObject("Reader").addComponent<DeltaReader>();
    step(1, 0.02);  // Start; no fixed time left owed
    // Drops what the first frame recorded, so the counts below belong to the second frame alone.
    reader->fixed.clear();
    reader->update.clear();
    step(1, 0.05);  // two fixed steps owed, and a 0.05 s frame
    // 0.05 s holds two steps of 0.02 s, and the remaining 0.01 s stays owed.
    ASSERT_EQ(reader->fixed.size(), 2u);
    EXPECT_FLOAT_EQ(reader->fixed[0], 0.02f);
    EXPECT_FLOAT_EQ(reader->fixed[1], 0.02f);
    ASSERT_EQ(reader->update.size(), 1u);
    EXPECT_FLOAT_EQ(reader->update[0], 0.05f);
}

}  // namespace
}  // namespace coretest

#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

using Control = RenderScaleControl;

/// Feeds `frames` frames whose time is `cost(scale)` seconds at the control's scale then.
void run(Control& control, int frames, const std::function<double(float)>& cost) {
    for (int i = 0; i < frames; ++i) control.frameDrawn(cost(control.scale()));
}

/// A software renderer's frame: a part that does not shrink with the scene, and the scene's
/// pixels.
std::function<double(float)> frameCost(double fixedMs, double fullSceneMs) {
    return [=](float s) { return (fixedMs + fullSceneMs * s * s) / 1000.0; };
}

TEST(RenderScaleControlTest, AFixedScaleNeverChanges) {
    Control control(0.72f);
    EXPECT_FALSE(control.automatic());
    EXPECT_FLOAT_EQ(control.scale(), 0.7f);  // rounded to a step
    run(control, 300, frameCost(0, 100));
    EXPECT_FLOAT_EQ(control.scale(), 0.7f);
    run(control, 300, frameCost(0, 1));
    EXPECT_FLOAT_EQ(control.scale(), 0.7f);
}

TEST(RenderScaleControlTest, AnAutomaticScaleSettlesWhereFramesKeepTheBudget) {
    struct Case {
        const char* what;
        double fixedMs, fullSceneMs;
        float settled;
    };
    const Case cases[] = {
        {"fast enough at full scale", 2, 8, 1.0f},
        {"twice too slow", 2, 30, 0.6f},
        {"three times too slow", 2, 40, 0.5f},
        {"too slow even at the smallest scale", 20, 40, Control::kMinScale},
    };
    for (const Case& c : cases) {
        Control control;
        EXPECT_TRUE(control.automatic());
        EXPECT_FLOAT_EQ(control.scale(), 1.0f) << c.what;
        run(control, 1200, frameCost(c.fixedMs, c.fullSceneMs));
        EXPECT_NEAR(control.scale(), c.settled, 1e-4) << c.what;
        if (c.settled > Control::kMinScale) {
            EXPECT_LT(frameCost(c.fixedMs, c.fullSceneMs)(control.scale()), Control::kBudgetSeconds)
                << c.what;
        }
    }
}

TEST(RenderScaleControlTest, TheScaleComesBackUpWhenFramesGetCheap) {
    Control control;
    run(control, 300, frameCost(2, 120));
    EXPECT_FLOAT_EQ(control.scale(), Control::kMinScale);
    run(control, 3000, frameCost(1, 4));
    EXPECT_FLOAT_EQ(control.scale(), 1.0f);
}

TEST(RenderScaleControlTest, SingleSlowFramesAndPausesChangeNothing) {
    Control control;
    // One frame in each window three times over the budget.
    for (int i = 0; i < 600; ++i) control.frameDrawn(i % Control::kWindowFrames == 0 ? 0.05 : 0.005);
    EXPECT_FLOAT_EQ(control.scale(), 1.0f);
    // A scene loading or the game suspended: not drawing time.
    run(control, 600, [](float) { return 0.5; });
    EXPECT_FLOAT_EQ(control.scale(), 1.0f);
}

TEST(RenderScaleControlTest, PacedFramesAreSlowOnlyWhenTheyMissTheRefresh) {
    const double refresh = 1.0 / 60.0;
    Control control(0.0f, true);
    EXPECT_TRUE(control.paced());
    run(control, 600, [&](float) { return refresh; });
    EXPECT_FLOAT_EQ(control.scale(), 1.0f);
    // Every frame misses the refresh at full scale: the scale goes down.
    run(control, 2 * Control::kWindowFrames, [&](float s) { return s > 0.8f ? 2 * refresh : refresh; });
    EXPECT_LE(control.scale(), 0.8f);
    // Paced frames tell no spare time: after steady windows a larger scale is tried, and
    // kept while it keeps the refresh.
    run(control, 20 * Control::kFirstProbeWindows * Control::kWindowFrames, [&](float) { return refresh; });
    EXPECT_FLOAT_EQ(control.scale(), 1.0f);
}

TEST(RenderScaleControlTest, AFailedTrialOfALargerScaleIsTriedLessOften) {
    const double refresh = 1.0 / 60.0;
    struct Case {
        const char* what;
        bool paced;
        double fast, slow;  // seconds a frame takes up to a scale of 0.6, and above it
    };
    const Case cases[] = {
        {"paced", true, refresh, 2 * refresh},
        // Mostly time that does not shrink with the scale, and a step beyond 0.6.
        {"unpaced", false, 0.009, 0.014},
    };
    for (const Case& c : cases) {
        Control control(0.0f, c.paced);
        auto cost = [&](float s) { return s > 0.62f ? c.slow : c.fast; };
        run(control, 8 * Control::kWindowFrames, cost);
        EXPECT_LE(control.scale(), 0.6f + 1e-4f) << c.what;
        EXPECT_GE(control.scale(), 0.55f - 1e-4f) << c.what;
        // Count the frames drawn at a too large scale over a long run: each failed trial
        // doubles the wait before the next, so they become rare.
        int slow = 0;
        for (int i = 0; i < 200 * Control::kWindowFrames; ++i) {
            if (control.scale() > 0.62f) ++slow;
            control.frameDrawn(cost(control.scale()));
        }
        EXPECT_GT(slow, 0) << c.what;
        EXPECT_LT(slow, 6 * Control::kWindowFrames) << c.what;
        EXPECT_LE(control.scale(), 0.6f + 0.051f) << c.what;
    }
}

TEST(RenderScaleControlTest, AFrameMostlyOfFixedCostsGetsALargerScaleOnTrial) {
    Control control;
    run(control, 300, frameCost(2, 120));
    ASSERT_FLOAT_EQ(control.scale(), Control::kMinScale);
    // Now 9 ms of every frame do not change with the scale: growing the whole frame with the
    // pixels, a step up would look too slow, yet each trial keeps well inside the budget.
    const auto cost = frameCost(9, 5);
    run(control, 200 * Control::kWindowFrames, cost);
    EXPECT_GE(control.scale(), 0.55f);
    EXPECT_LT(cost(control.scale()), 0.8 * Control::kBudgetSeconds);
}

TEST(RenderScaleControlTest, RenderScalesAreReadAsAutoOrANumberInRange) {
    struct Case {
        const char* text;
        bool ok;
        float scale;
    };
    const Case cases[] = {
        {"auto", true, 0.0f},  {"0.5", true, 0.5f},   {"1", true, 1.0f},    {"0.75", true, 0.75f},
        {"0.35", true, 0.35f}, {"0.3", false, 0.0f},  {"1.5", false, 0.0f}, {"", false, 0.0f},
        {"0.7x", false, 0.0f}, {"Auto", false, 0.0f}, {"-1", false, 0.0f},
    };
    for (const Case& c : cases) {
        float scale = -1.0f;
        EXPECT_EQ(Control::parse(c.text, scale), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(scale, c.scale) << c.text;
        }
    }
}

}  // namespace
}  // namespace eng

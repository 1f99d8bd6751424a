/*
 * Steps an engine by hand and checks three time-driven components: a scrolling texture, a spinning
 * object and a label typed out letter by letter. The common fixture owns the runtime, the engine
 * and one shared material, and resets the global time scale around each test. Tests build an
 * object, set its public fields before the first step, advance the clock by a known amount and
 * compare the result with speed or interval arithmetic. The parameterised suites do the same for
 * tables of axis choices and of first-frame lengths.
 */
#include "game/objects/moving_textures.h"
#include "game/objects/object_rotation.h"
#include "game/objects/text_type_writter.h"
#include "game/runtime/runtime.h"

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AmbientMotionTest : public ::testing::Test {
protected:
    // The time scale is static state that outlives the engine of a single test. Resetting it on
    // both sides keeps a test that froze or slowed time from affecting the next one.
    void SetUp() override { eng::Time::setTimeScale(1.0f); }
    void TearDown() override { eng::Time::setTimeScale(1.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Every surface made here is given the same `water` material, so a scroll that wrote to the
    // shared material would show up on the others and on `water` itself.
    MovingTextures& scroller(const std::string& name, float speed) {
        auto& o = engine.createObject(name);
        o.addComponent<eng::MeshRenderer>().setSharedMaterial(water.get());
        auto& m = o.addComponent<MovingTextures>();
        m.speed = speed;
        return m;
    }
    // Reads the material the renderer actually draws with, not the shared one, because the offset
    // is written to the renderer's own copy.
    static glm::vec2 offsetOf(const MovingTextures& m) {
        return m.getComponent<eng::MeshRenderer>()->renderedMaterial()->textureOffset("_MainTex");
    }

    // Declaration order matters: `log` refers to a member of `runtime`, and members are destroyed
    // in reverse order, so the engine goes away while the runtime and its log still exist.
    ScopedRuntime runtime;
    std::shared_ptr<eng::MemoryLogSink>& log = runtime.log;
    eng::Engine engine;
    std::shared_ptr<eng::Material> water = std::make_shared<eng::Material>();
};

// --- scrolling textures --------------------------------------------------------------

TEST_F(AmbientMotionTest, OffsetFollowsTheGameClockNotTheFrames) {
    frames(30);  // the clock has run before the surface appears
    auto& river = scroller("River", 0.5f);
    auto& sign = scroller("Sign", -0.25f);
    auto& still = scroller("Still", 0.0f);
    // 30 + 90 frames of 1/60 s put the clock at 2 s, so speed 0.5 gives an offset of 1.0. Counting
    // only from the surface's creation would give 1.5 s and 0.75.
    frames(90);
    EXPECT_NEAR(offsetOf(river).x, 2.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(offsetOf(sign).x, 2.0f * -0.25f, 1e-4f);
    EXPECT_EQ(offsetOf(still), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(offsetOf(river).y, 0.0f);
    // Each renderer scrolls its own copy; the shared material stays put.
    EXPECT_EQ(water->textureOffset(), glm::vec2(0.0f));
}

TEST_F(AmbientMotionTest, SurfacesWithTheSameSpeedScrollInStep) {
    auto& first = scroller("First", 0.3f);
    frames(47);
    // Created 47 frames after the first, yet the offsets must match, because each is computed from
    // the clock (60 frames, 1 s, 0.3) and not accumulated per surface.
    auto& late = scroller("Late", 0.3f);
    frames(13);
    EXPECT_FLOAT_EQ(offsetOf(first).x, offsetOf(late).x);
}

TEST_F(AmbientMotionTest, ScrollFreezesAtTimeScaleZeroAndSlowsWithIt) {
    auto& river = scroller("River", 1.0f);
    frames(60);
    const float before = offsetOf(river).x;
    eng::Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(offsetOf(river).x, before);
    // At half scale, 60 frames add 0.5 s of game time, so speed 1 moves the offset on by 0.5 from
    // where it froze.
    eng::Time::setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(offsetOf(river).x, before + 0.5f, 1e-4f);
}

// The missing renderer is reported again on each frame, three lines for three frames: the
// component keeps running after the error.
TEST_F(AmbientMotionTest, ScrollWithoutRendererIsAnErrorEveryFrame) {
    auto& o = engine.createObject("Bare");
    o.addComponent<MovingTextures>().speed = 1.0f;
    frames(3);
    int errors = 0;
    for (const auto& line : log->lines())
        errors += line.find("MeshRenderer on MovingTextures") != std::string::npos;
    EXPECT_EQ(errors, 3);
}

// --- spinning ------------------------------------------------------------------------

glm::quat turn(const glm::vec3& axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }
// A quaternion and its negation are the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing acos out of its domain, which would yield NaN.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

struct Spin {
    const char* name;
    bool x, y, z;
};

// GoogleTest finds this by name lookup and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const Spin& c, std::ostream* os) { *os << c.name; }

class SpinTest : public AmbientMotionTest, public ::testing::WithParamInterface<Spin> {};

TEST_P(SpinTest, TurnsAboutItsOwnAxesXThenYThenZ) {
    const Spin& s = GetParam();
    auto& fan = engine.createObject("Fan");
    // Starting 30 degrees off makes the object's own axes differ from the world's, so a turn about
    // a world axis would be noticed.
    const glm::quat start = turn({0, 1, 0}, 30.0f);
    fan.transform().setRotation(start);
    auto& spin = fan.addComponent<ObjectRotation>();
    spin.speed = 90.0f;
    spin.x = s.x;
    spin.y = s.y;
    spin.z = s.z;
    engine.step(0.5);  // one long frame: 45 degrees about each chosen axis
    // Multiplying on the right applies each turn about the object's current axes. The steps follow
    // the component's order: X first, then Y, then Z, with unselected axes left out.
    glm::quat expected = start;
    if (s.x) expected = expected * turn({1, 0, 0}, 45.0f);
    if (s.y) expected = expected * turn({0, 1, 0}, 45.0f);
    if (s.z) expected = expected * turn({0, 0, 1}, 45.0f);
    EXPECT_LT(angleBetween(fan.transform().rotation(), expected), 0.1f);
    EXPECT_EQ(ObjectRotation::Instance.get(), &spin);
}

INSTANTIATE_TEST_SUITE_P(Axes, SpinTest,
                         ::testing::Values(Spin{"None", false, false, false}, Spin{"X", true, false, false},
                                           Spin{"XThenY", true, true, false},
                                           Spin{"YThenZ", false, true, true}, Spin{"All", true, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AmbientMotionTest, XThenYIsNotYThenX) {
    // The order matters: the same two turns the other way round end elsewhere.
    const glm::quat xy = turn({1, 0, 0}, 45.0f) * turn({0, 1, 0}, 45.0f);
    // The two orders end about 34 degrees apart for 45-degree turns, so the 5-degree bound below
    // separates them clearly from the 0.1-degree tolerance.
    const glm::quat yx = turn({0, 1, 0}, 45.0f) * turn({1, 0, 0}, 45.0f);
    auto& fan = engine.createObject("Fan");
    auto& spin = fan.addComponent<ObjectRotation>();
    spin.speed = 90.0f;
    spin.x = spin.y = true;
    engine.step(0.5);
    EXPECT_LT(angleBetween(fan.transform().rotation(), xy), 0.1f);
    EXPECT_GT(angleBetween(fan.transform().rotation(), yx), 5.0f);
}

// --- typewriter ----------------------------------------------------------------------

class TypewriterTest : public AmbientMotionTest {
protected:
    // The label starts with text of its own, so a test can tell an empty reveal from a label that
    // was not touched. `label` points at the text made last, and the fields are set before the
    // first step.
    TextTypeWritter& writer(const std::string& text, float interval,
                            const std::string& shown = "scene text") {
        auto& o = engine.createObject("Briefing");
        label = &o.addComponent<eng::Text>();
        label->setText(shown);
        auto& w = o.addComponent<TextTypeWritter>();
        w.m_text = text;
        w.m_characterInterval = interval;
        return w;
    }
    eng::Text* label = nullptr;
};

struct Reveal {
    const char* name;
    const char* text;
    float interval;
    double frame;       ///< length of the first frame, seconds
    const char* shown;  ///< the label after it
};

void PrintTo(const Reveal& c, std::ostream* os) { *os << c.name; }

class TypewriterRevealTest : public TypewriterTest, public ::testing::WithParamInterface<Reveal> {};

TEST_P(TypewriterRevealTest, FirstFrameShowsWhatItsTimeRevealed) {
    const Reveal& r = GetParam();
    writer(r.text, r.interval);
    engine.step(r.frame);
    EXPECT_EQ(label->text(), r.shown);
}

INSTANTIATE_TEST_SUITE_P(Frames, TypewriterRevealTest,
                         ::testing::Values(Reveal{"ZeroIntervalShowsAll", "Deliver the tanker", 0.0f, kFrame,
                                                  "Deliver the tanker"},
                                           Reveal{"NegativeIntervalShowsAll", "Go", -1.0f, kFrame, "Go"},
                                           Reveal{"EmptyTextOverwritesTheLabel", "", 0.1f, 0.35, ""},
                                           Reveal{"LongFrameShowsSeveral", "Drive to the bay", 0.1f, 0.35,
                                                  "Dri"},
                                           Reveal{"ShortFrameShowsNoneYet", "Drive", 0.1f, 0.05, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TypewriterTest, LeftoverTimeCarriesIntoTheNextFrame) {
    auto& w = writer("Drive to the bay", 0.1f);
    engine.step(0.35);
    EXPECT_EQ(w.partialText().size(), 3u);
    // Three characters use 0.3 s of the 0.35 s, leaving 0.05 s. The next 0.05 s completes an
    // interval, so the fourth character appears and nothing is left over.
    EXPECT_NEAR(w.cumulativeDeltaTime(), 0.05f, 1e-4f);
    engine.step(0.05);
    EXPECT_EQ(label->text(), "Driv");
    EXPECT_NEAR(w.cumulativeDeltaTime(), 0.0f, 1e-4f);
}

TEST_F(TypewriterTest, OneCharacterPerIntervalUntilTheWholeText) {
    writer("Bay 3", 0.1f);
    std::vector<std::string> seen;
    // Only changes are recorded, so the list holds each distinct label once. Five characters need
    // ten steps of 0.05 s; the remaining fifty show that the finished text stays as it is.
    for (int i = 0; i < 60; ++i) {
        engine.step(0.05);
        if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "B", "Ba", "Bay", "Bay ", "Bay 3"}));
}

TEST_F(TypewriterTest, CountsSixteenBitUnitsAndNeverShowsHalfAPair) {
    // "é" is one unit, the truck emoji two (a surrogate pair): five units in all.
    writer("é\xF0\x9F\x9A\x9A!", 0.1f);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        engine.step(0.1);
        seen.push_back(label->text());
    }
    // One unit is revealed per step. The second step reaches only half of the pair, so the label
    // stays at "é"; the third completes the pair, the fourth adds "!", and the fifth has nothing
    // more to add.
    EXPECT_EQ(seen, (std::vector<std::string>{"é", "é", "é\xF0\x9F\x9A\x9A", "é\xF0\x9F\x9A\x9A!",
                                              "é\xF0\x9F\x9A\x9A!"}));
}

}  // namespace

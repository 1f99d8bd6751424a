// The script driver against a scene built in code: command parsing, expectations and the
// messages a failing line prints.

#include "app/scenario.h"
#include "engine/core/statics.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;
using app::ScenarioResult;
using app::ScenarioRunner;

// A component with one reflected field of each kind the scripts address: int, float, bool, string,
// a reference and an array of references.
class Gauge final : public Component {
    ENG_COMPONENT(Gauge)
public:
    int count = 0;
    float level = 0.5f;
    bool on = false;
    std::string label = "idle";
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> arrows;

    // The names given here are what a script writes after "Gauge.", so renaming one breaks the
    // script lines below.
    void reflect(Fields& f) override {
        f.field("count", count).field("level", level).field("on", on).field("label", label);
        f.field("panel", panel).field("arrows", arrows);
    }
    void Update() override {
        ++count;
        // Equality, not >=, so the line is logged in one frame; the log window test depends on
        // that.
        if (count == 3) log("Gauge reached 3");
    }
};

// A global outlives each fixture, so its value carries over between tests; a test must set it
// before checking it.
int g_handOver = 0;

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>();
        scene->name = "Fixture";
        // The scene is adopted before any object is created, so that the objects belong to
        // "Fixture", the name expect-scene reports.
        engine.adoptScene(std::move(scene));
        GameObject& root = engine.createObject("Root");
        GameObject& panel = engine.createObject("Panel", &root);
        GameObject& arrow = engine.createObject("Arrow", &root);
        arrow.setActive(false);
        gauge = &root.addComponent<Gauge>();
        gauge->panel = &panel;
        // Index 0 is the active panel and index 1 the inactive arrow. The length 2 appears in the
        // message for an index past the end.
        gauge->arrows = {Ref<GameObject>(&panel), Ref<GameObject>(&arrow)};
        Statics::bind("Fixture.handOver", g_handOver);
    }
    // Runs within one test share the engine and runner, so frames stepped by one script still
    // count in the next.
    ScenarioResult run(const std::string& text) { return runner.runText(text, "test.txt"); }

    Engine engine;
    // Declared after the engine it is built with, so it is constructed later and destroyed
    // earlier. With the empty third argument, touch, drive, ad and screenshot are reported as not
    // available.
    ScenarioRunner runner{engine, 1.0 / 60, {}};
    Gauge* gauge = nullptr;
};

TEST_F(ScenarioTest, FramesAdvanceTheEngineAndFieldsAreChecked) {
    auto r = run("frames 4\nexpect-field Gauge.count 3\n");
    // The component starts in the first frame and updates in each of the four.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt:2: expect-field Gauge.count 3: expected Gauge.count = 3, found 4");
    // No frame runs in between, so count is still 4. The level is 0.5, so 0.5004 passes through
    // the tolerance of the float comparison.
    EXPECT_TRUE(run("expect-field Gauge.count 4\nexpect-field Gauge.level 0.5004\nexpect-field Gauge.on false").ok);
}

TEST_F(ScenarioTest, ActiveChecksFollowReferencesAndIndices) {
    EXPECT_TRUE(run("expect-active Gauge.panel\nexpect-active Gauge.arrows[0]\nexpect-inactive Gauge.arrows[1]").ok);
    auto r = run("expect-active Gauge.arrows[5]");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("index past the end (length 2)"), std::string::npos) << r.message;
}

TEST_F(ScenarioTest, LogExpectationsUseTheWindowSinceTheLastMark) {
    EXPECT_TRUE(run("frames 3\nexpect-log Gauge reached 3").ok);
    // The third frame already logged its line before the mark. The frame after the mark raises
    // count to 4, which logs nothing, so the window is empty.
    auto r = run("mark\nframes 1\nexpect-log Gauge reached 3");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("test.txt:3: expect-log Gauge reached 3: no log line"), std::string::npos) << r.message;
}

TEST_F(ScenarioTest, StaticsAreSetAndChecked) {
    EXPECT_TRUE(run("set-static Fixture.handOver 7\nexpect-static Fixture.handOver 7").ok);
    EXPECT_EQ(g_handOver, 7);
    // Two failures: a value that is not a number for an int, and a name that was not bound.
    EXPECT_FALSE(run("set-static Fixture.handOver seven").ok);
    EXPECT_FALSE(run("set-static Nobody.value 1").ok);
}

struct BadLine {
    std::string line;
    std::string expected;  // part of the message
};

// ScenarioTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScenarioErrors : public ScenarioTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScenarioErrors, NameTheLineAndTheReason) {
    // The comment and the blank line put the bad line third, which shows that skipped lines are
    // still counted.
    auto r = run("# comment\n\n" + GetParam().line);
    ASSERT_FALSE(r.ok);
    // rfind from position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(r.message.rfind("test.txt:3: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(GetParam().expected), std::string::npos) << r.message;
}

// "drive on" is well formed and fails as not available, while "drive sideways" gets the usage
// text: arguments are checked before availability.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrors,
    ::testing::Values(BadLine{"launch rocket", "unknown command 'launch'"},
                      BadLine{"frames many", "usage: frames N"},
                      BadLine{"expect-field Nothing.x 1", "no component Nothing"},
                      BadLine{"expect-field Gauge.missing 1", "Gauge has no field `missing`"},
                      BadLine{"expect-field Gauge.arrows 1", "is an array: give an index"},
                      BadLine{"touch Parking", "command 'touch' is not available"},
                      BadLine{"drive on", "command 'drive' is not available"},
                      BadLine{"ad complete", "command 'ad' is not available"},
                      BadLine{"screenshot shot.png", "command 'screenshot' is not available"},
                      BadLine{"drive sideways", "usage: drive on|off"},
                      BadLine{"expect-scene MainMenu", "expected scene 'MainMenu', found 'Fixture'"}));

TEST(ScenarioWords, QuotedWordsKeepTheirSpaces) {
    // The two spaces before the 0 must survive and the quotes must go; the other words split at
    // single spaces.
    EXPECT_EQ(app::splitWords(R"(expect-text MainMenu.TotalCoins "  0")"),
              (std::vector<std::string>{"expect-text", "MainMenu.TotalCoins", "  0"}));
}

}  // namespace

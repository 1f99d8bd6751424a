// The script driver against a scene built in code: command parsing, expectations and the
// messages a failing line prints.

#include "app/automation/scenario.h"
#include "app/automation/state_dump.h"
#include "app/cli/game_app.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/statics.h"
#include "engine/render/render.h"
#include "platform/analytics/analytics_sdk.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace eng;
using app::ScenarioRunner;

// A component whose fields give the scripts a target of each kind: an integer, a float, a bool, a
// string, a reference to an object and an array of such references. The starting values are part
// of the tests, which compare against them, so changing one means changing the scripts too.
class Gauge final : public Component {
    ENG_COMPONENT(Gauge)
public:
    // Counts the updates so far, so it equals the number of frames the engine has stepped since
    // SetUp.
    int count = 0;
    float level = 0.5f;
    bool on = false;
    std::string label = "idle";
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> arrows;

    // The strings given here are the names a script writes after `Gauge.`. A member left out
    // cannot be reached by a script and is reported like `Gauge.missing`.
    void reflect(Fields& f) override {
        f.field("count", count).field("level", level).field("on", on).field("label", label);
        f.field("panel", panel).field("arrows", arrows);
    }
    void Update() override {
        ++count;
        // Tested with == so that the line is logged once, in the third frame. The test of `mark`
        // needs the fourth frame to log nothing.
        if (count == 3) log("Gauge reached 3");
    }
};

// Lives outside the engine, so its value outlasts a single test. SetUp binds it without assigning
// it, so a test sets it before checking it.
int g_handOver = 0;

// Builds a scene of three objects: Root carries the Gauge, Panel is active and Arrow is inactive.
// No frame has run when a test body starts, so `count` is still 0 there.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>();
        scene->name = "Fixture";
        // The name is set before this line because the scene is handed over here and `scene` must
        // not be used afterwards. `expect-scene` later finds it as 'Fixture'.
        engine.adoptScene(std::move(scene));
        GameObject& root = engine.createObject("Root");
        GameObject& panel = engine.createObject("Panel", &root);
        GameObject& arrow = engine.createObject("Arrow", &root);
        arrow.setActive(false);
        gauge = &root.addComponent<Gauge>();
        gauge->panel = &panel;
        // The order matters: index 0 is the active Panel and index 1 the inactive Arrow. The
        // length of 2 is quoted by the message for `arrows[5]`.
        gauge->arrows = {Ref<GameObject>(&panel), Ref<GameObject>(&arrow)};
        Statics::bind("Fixture.handOver", g_handOver);
    }
    // Each call counts its lines from 1 again but goes on with the same runner and engine, so
    // frames run by an earlier call still show in `count`. The name test.txt opens each error
    // message.
    eng::Status run(const std::string& text) { return runner.runText(text, "test.txt"); }

    // Declared before `runner`, which is built from it: members are initialised in the order of
    // declaration and destroyed in reverse.
    Engine engine;
    // The empty last argument passes no hooks, which is why well-formed `touch`, `drive`, `ad` and
    // `screenshot` lines are refused as not available.
    ScenarioRunner runner{engine, 1.0 / 60, {}};
    // Not owned: it points at the component added to Root and must not be used once the engine is
    // gone.
    Gauge* gauge = nullptr;
};

TEST_F(ScenarioTest, FramesAdvanceTheEngineAndFieldsAreChecked) {
    auto r = run("frames 4\nexpect-field Gauge.count 3\n");
    // The component starts in the first frame and updates in each of the four.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "test.txt:2: expect-field Gauge.count 3: expected Gauge.count = 3, found 4");
    // No frame runs in this second script, so `count` is still 4. The level is stored as 0.5 and
    // 0.5004 must still match, so floats are compared with a tolerance of at least 0.0004.
    EXPECT_TRUE(testsupport::succeeded(
        run("expect-field Gauge.count 4\nexpect-field Gauge.level 0.5004\nexpect-field Gauge.on false")));
}

TEST_F(ScenarioTest, ActiveChecksFollowReferencesAndIndices) {
    EXPECT_TRUE(testsupport::succeeded(
        run("expect-active Gauge.panel\nexpect-active Gauge.arrows[0]\nexpect-inactive Gauge.arrows[1]")));
    auto r = run("expect-active Gauge.arrows[5]");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("index past the end (length 2)"), std::string::npos) << r.error();
}

TEST_F(ScenarioTest, LogExpectationsUseTheWindowSinceTheLastMark) {
    // The third frame logs the line. Without a `mark` the window reaches back to the start, so it
    // is found.
    EXPECT_TRUE(testsupport::succeeded(run("frames 3\nexpect-log Gauge reached 3")));
    auto r = run("mark\nframes 1\nexpect-log Gauge reached 3");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("test.txt:3: expect-log Gauge reached 3: no log line"), std::string::npos)
        << r.error();
}

TEST_F(ScenarioTest, StaticsAreSetAndChecked) {
    EXPECT_TRUE(
        testsupport::succeeded(run("set-static Fixture.handOver 7\nexpect-static Fixture.handOver 7")));
    // Reads the variable itself, since `expect-static` alone would also pass if the value were
    // kept somewhere other than the bound integer.
    EXPECT_EQ(g_handOver, 7);
    EXPECT_FALSE(run("set-static Fixture.handOver seven").ok());
    EXPECT_FALSE(run("set-static Nobody.value 1").ok());
}

struct BadLine {
    std::string line;
    std::string expected;  // part of the message
};

// GoogleTest finds this overload through the namespace of BadLine, so it has to stay beside the
// struct. A failing case is then named by its script line instead of by the bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

// ScenarioTest already derives from ::testing::Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ScenarioErrors : public ScenarioTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScenarioErrors, NameTheLineAndTheReason) {
    // The comment and the blank line put the bad line at number 3, which shows that skipped lines
    // are counted too.
    auto r = run("# comment\n\n" + GetParam().line);
    ASSERT_FALSE(r.ok());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this prefix.
    EXPECT_EQ(r.error().rfind("test.txt:3: ", 0), 0u) << r.error();
    EXPECT_NE(r.error().find(GetParam().expected), std::string::npos) << r.error();
}

// `drive on` is well formed and fails for want of a hook, while `drive sideways` gets the usage
// line on the same runner: arguments are checked before availability.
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
                      BadLine{"network wifi", "usage: network none|carrier|lan"},
                      // Each command prints its own usage line.
                      BadLine{"expect-inactive", "usage: expect-inactive Comp.field"},
                      BadLine{"expect-active", "usage: expect-active Comp.field"},
                      BadLine{"set-pref Coin", "usage: set-pref KEY N"},
                      BadLine{"expect-interactable Gauge.panel maybe",
                              "usage: expect-interactable Comp.field true|false"},
                      BadLine{"expect-scene MainMenu", "expected scene 'MainMenu', found 'Fixture'"}));

// Numbers have the command line's limits: what does not fit its type, or would run past the
// frame cap, is an error naming the line, never a wrapped or ignored value.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScenarioErrors,
    ::testing::Values(BadLine{"set-pref Coin 4294967297", "'4294967297' does not fit a 32-bit integer"},
                      BadLine{"expect-pref Coin -2147483649", "'-2147483649' does not fit a 32-bit integer"},
                      BadLine{"load 4294967298", "'4294967298' does not fit a 32-bit integer"},
                      BadLine{"key 99999999999999999999", "does not fit a 32-bit integer"},
                      BadLine{"frames 100000001", "'100000001' is more than the 100000000 frames"},
                      BadLine{"frames 99999999999999999999", "is more than the 100000000 frames"},
                      BadLine{"frames -1", "'-1' is negative"},
                      BadLine{"wait 1e308", "'1e308' seconds are more than the 100000000 frames"},
                      BadLine{"wait 2000000", "seconds are more than the 100000000 frames"},
                      BadLine{"wait -0.5", "'-0.5' is negative"},
                      BadLine{"wait inf", "'inf' is not a finite number"},
                      BadLine{"wait nan", "'nan' is not a finite number"},
                      BadLine{"slide Gauge.Set 1e39", "'1e39' does not fit a float"},
                      BadLine{"expect-field Gauge.level 1e999", "'1e999' is not a finite number"}));

// Zero frames and zero seconds are valid, as is a leading plus sign. 2147483647 is the largest
// 32-bit signed integer, so one more would have to be refused.
TEST_F(ScenarioTest, NumbersAtTheLimitsAreAccepted) {
    EXPECT_TRUE(testsupport::succeeded(run("frames 0\nwait 0\nframes +2")));
    EXPECT_TRUE(testsupport::succeeded(
        run("set-static Fixture.handOver 2147483647\nexpect-static Fixture.handOver 2147483647")));
}

TEST_F(ScenarioTest, AnOversizedScriptIsRefusedBeforeItIsRead) {
    // An endless file would never finish reading.
    auto r = runner.runFile("/dev/zero");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "/dev/zero: the scenario file is larger than 1048576 bytes");

    const testsupport::TempDir dir("scenario");
    const auto big = dir / "big.txt";
    {
        // The inner block closes the stream, and so flushes it, before the runner opens the file.
        std::ofstream out(big);
        const std::string comment = "# " + std::string(1000, 'x') + "\n";
        // Comparing with <= writes one line past the limit. Each line has 1003 bytes, so with a
        // limit of 1048576 the loop still writes at 1048135 and ends at 1049138. The text is
        // comments throughout, so its size is the only reason to refuse it.
        for (size_t written = 0; written <= app::kMaxScenarioBytes; written += comment.size()) out << comment;
    }
    r = runner.runFile(big.string());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("larger than"), std::string::npos) << r.error();
}

// A dump that cannot be written fails the run, also when the failure shows only as the
// last bytes are flushed (a full disk).
TEST(ScenarioDump, AFileThatCannotBeWrittenFailsTheRun) {
    const testsupport::TempDir dir("dump");
    struct Case {
        std::string target;
        int exitCode;
    };
    // On Linux /dev/full can be opened but every write to it fails for lack of space, so that
    // error appears only when data is flushed. The last target fails earlier, at opening, because
    // its folder does not exist.
    const Case cases[] = {
        {(dir / "state.json").string(), 0},
        {"/dev/full", 1},
        {(dir / "no-such-folder" / "state.json").string(), 1},
    };
    for (const Case& c : cases) {
        const auto script = dir / "dump.txt";
        // The temporary stream is destroyed at the end of the statement, so the script is complete
        // on disk before the game reads it.
        std::ofstream(script) << "dump " << c.target << "\n";
        app::RunOptions options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.scene = std::string(TRUCK_TEST_FIXTURES) + "/app/demo_scene.json";
        options.scenario = script.string();
        app::GameApp game(options);
        EXPECT_EQ(game.runHeadless(), c.exitCode) << c.target;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "state.json"));
}

// Beyond paths and positions, the dump says what an object shows and plays: its rotation,
// its animators' states, whether its sounds play and where its textures have scrolled to;
// an object without such parts has no such keys.
TEST(ScenarioDump, ObjectsCarryTheirRotationAnimatorStatesSoundsAndTextureOffsets) {
    Engine engine;
    auto scene = std::make_unique<Scene>();
    scene->name = "Parts";
    engine.adoptScene(std::move(scene));
    GameObject& gate = engine.createObject("Gate");
    gate.transform().setEulerAngles({0, 90, 0});
    // The Animator is handed a raw pointer below, so this local keeps the controller alive until
    // the state has been captured.
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Closed", {}}, {"Open", {}}};
    gate.addComponent<Animator>().controller = controller.get();
    GameObject& radio = engine.createObject("Radio");
    AudioSource& playing = radio.addComponent<AudioSource>();
    playing.setClip("button_tap");
    // This second source is never played. The dump must therefore list one entry per source, true
    // and then false.
    radio.addComponent<AudioSource>();
    GameObject& road = engine.createObject("Road");
    auto asphalt = std::make_shared<Material>();
    asphalt->setAssetName("asphalt");
    road.addComponent<MeshRenderer>().setSharedMaterial(asphalt.get());
    engine.createObject("Empty");
    engine.step(1.0 / 60);
    // Played after the step and captured without another one, so the dump must report the current
    // state, not the first in the list, "Closed".
    gate.getComponent<Animator>()->play("Open");
    playing.play();
    // Both numbers are exact in binary, so the JSON comparison below needs no tolerance.
    asphalt->setTextureOffset({0.25f, 0.5f});

    const nlohmann::json objects = app::captureState(engine, nullptr)["objects"];
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]["path"], "/Gate");
    EXPECT_NEAR(objects[0]["rotation"][1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(objects[0]["animatorStates"], nlohmann::json::array({"Open"}));
    EXPECT_EQ(objects[1]["audioPlaying"], nlohmann::json::array({true, false}));
    EXPECT_EQ(objects[2]["materials"],
              nlohmann::json::parse(R"([{"name": "asphalt", "textureOffset": [0.25, 0.5]}])"));
    EXPECT_EQ(objects[3].size(), 4u) << objects[3].dump();  // path, activeSelf, position, rotation
}

// `expect-event` reads the store the run keeps its analytics events in.
TEST(ScenarioEvents, ExpectEventReadsTheRunsAnalyticsStore) {
    const testsupport::TempDir dir("events");
    app::RunOptions options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.scene = std::string(TRUCK_TEST_FIXTURES) + "/app/demo_scene.json";
    app::GameApp game(options);
    AnalyticsSdk::setAnalyticsCollectionEnabled(true);
    AnalyticsSdk::logEvent("GameplayLevel_2Started", "RacingMode2_started", "Started");
    // Built with the game's own hooks rather than empty ones, so that `expect-event` can reach the
    // store of this run.
    ScenarioRunner runner(game.engine(), game.frameSeconds(), game.scenarioHooks());
    EXPECT_TRUE(
        testsupport::succeeded(runner.runText("frames 1\nexpect-event GameplayLevel_2Started", "e.txt")));
    // The full message is compared, so it also proves that the store holds just the one event
    // logged above.
    EXPECT_TRUE(
        testsupport::failedWith(runner.runText("expect-event GameplayLevel_2Complete", "e.txt"),
                                "e.txt:1: expect-event GameplayLevel_2Complete: no event "
                                "GameplayLevel_2Complete in the analytics store (1 events; last ones: "
                                "GameplayLevel_2Started)"));
}

TEST(ScenarioWords, QuotedWordsKeepTheirSpaces) {
    // The quotes are dropped and the two spaces inside them stay, so a script can check text
    // padded on the left.
    EXPECT_EQ(app::splitWords(R"(expect-text MainMenu.TotalCoins "  0")"),
              (std::vector<std::string>{"expect-text", "MainMenu.TotalCoins", "  0"}));
}

}  // namespace

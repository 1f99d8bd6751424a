// The scenario commands that pick one component among many by its object's path, check its
// enabled switch, run its operations, and look for what must not be in the log.

#include "app/automation/bound_controls.h"
#include "app/automation/scenario.h"
#include "engine/core/registry.h"
#include "engine/ui/ui.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace eng;
using app::ScenarioRunner;

/// A component of the game's kind: registered, with fields and bindable operations.
class Dial final : public Component {
    ENG_COMPONENT(Dial)
public:
    // Counts the calls, so a test can tell an operation that ran once from one that did not run or
    // ran on the other Dial.
    int presses = 0;
    std::string label;
    float level = 0.0f;
    // Points at the Dial's own child object, whose active state differs between the two Dials and
    // so shows which one a command picked.
    Ref<GameObject> needle;

    void reflect(Fields& f) override {
        f.field("presses", presses).field("label", label).field("level", level).field("needle", needle);
        // The order of registration is visible: the refusal messages list the operations as Press,
        // Name, Set, Jam, and the expected texts below depend on it.
        f.op("Press", &Dial::Press).op("Name", &Dial::Name).op("Set", &Dial::Set).op("Jam", &Dial::Jam);
    }
    void Press() {
        ++presses;
        log("Dial pressed");
    }
    void Name(const std::string& text) { label = text; }
    void Set(float value) { level = value; }
    // Throws so that a test can check that the exception comes back as a failed command carrying
    // its text, and does not escape from the runner.
    void Jam() { throw std::runtime_error("the dial is stuck"); }
};

/// The same shape, but not a type the component registry knows.
class LooseDial final : public Component {
    ENG_COMPONENT(LooseDial)
public:
    int presses = 0;
    // Describes Press just as Dial does, so being absent from the registry is what gets a call to
    // it refused.
    void reflect(Fields& f) override { f.op("Press", &LooseDial::Press); }
    void Press() { ++presses; }
};

// Builds a fresh scene for each test: /Panel/Left and /Panel/Right with a Dial each, and /Spare
// with a LooseDial. The tests run scenario text against it and then read the components through
// the three pointers.
class ComponentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only Dial is registered. Adding LooseDial here would break the case that expects it to
        // be refused as not registered.
        ComponentRegistry::instance().add<Dial>();
        auto scene = std::make_unique<Scene>();
        scene->name = "Dials";
        engine.adoptScene(std::move(scene));
        GameObject& panel = engine.createObject("Panel");
        // Left is created before Right, which makes it the first Dial in scene order and so the
        // one a bare `Dial` means throughout these tests.
        left = &addDial(panel, "Left", true);
        right = &addDial(panel, "Right", false);
        // Switches off the component, not its object. This is separate from the needle's active
        // state, which addDial sets on the child object.
        right->setEnabled(false);
        GameObject& spare = engine.createObject("Spare");
        loose = &spare.addComponent<LooseDial>();
    }
    // Creates an object with a Needle child under the parent and links the Dial to that child.
    // `needleShows` sets whether the needle object is active; the Dial itself starts enabled.
    Dial& addDial(GameObject& parent, const char* name, bool needleShows) {
        GameObject& o = engine.createObject(name, &parent);
        GameObject& needle = engine.createObject("Needle", &o);
        needle.setActive(needleShows);
        Dial& dial = o.addComponent<Dial>();
        dial.needle = &needle;
        return dial;
    }
    // The name given here opens each error message, followed by the line number counted from 1,
    // hence the \"dials.txt:1:\" in the expected texts.
    Status run(const std::string& text) { return runner.runText(text, "dials.txt"); }

    Engine engine;
    app::ScenarioHooks hooks;
    // Members are initialised in the order they are declared, so the engine and the hooks must
    // stay above the runner that is built from them. The hooks are empty at this point; tests that
    // need one fill it in and build a runner of their own.
    ScenarioRunner runner{engine, 1.0 / 60, hooks};
    Dial* left = nullptr;
    Dial* right = nullptr;
    LooseDial* loose = nullptr;
};

// `Dial.field` keeps meaning the first Dial in scene order; a path picks the other one.
TEST_F(ComponentCommandsTest, APathPicksOneComponentAmongThoseOfItsType) {
    // Left's needle is active and Right's is not, so a path that was ignored would make the
    // expect-inactive line fail.
    EXPECT_TRUE(testsupport::succeeded(run("frames 1\n"
                                           "expect-active Dial.needle\n"
                                           "expect-active /Panel/Left:Dial.needle\n"
                                           "expect-inactive /Panel/Right:Dial.needle\n"
                                           "expect-field /Panel/Right:Dial.level 0\n")));
    // The message names both the reference as written and, in brackets, the object it led to.
    EXPECT_TRUE(testsupport::failedWith(
        run("expect-active /Panel/Right:Dial.needle"),
        "dials.txt:1: expect-active /Panel/Right:Dial.needle: expected /Panel/Right:Dial.needle "
        "(/Panel/Right/Needle) to be active, found inactive"));
}

TEST_F(ComponentCommandsTest, EnabledSwitchesAreCheckedByTypeOrPath) {
    EXPECT_TRUE(testsupport::succeeded(
        run("expect-enabled Dial\nexpect-enabled /Panel/Left:Dial\nexpect-disabled /Panel/Right:Dial")));
    EXPECT_TRUE(
        testsupport::failedWith(run("expect-enabled /Panel/Right:Dial"),
                                "dials.txt:1: expect-enabled /Panel/Right:Dial: expected "
                                "/Panel/Right:Dial (Dial on /Panel/Right) to be enabled, found disabled"));
    // Both Dials are now disabled, yet the bare type must still find Left: the lookup may not skip
    // disabled components.
    left->setEnabled(false);
    EXPECT_TRUE(testsupport::succeeded(run("expect-disabled Dial")));
}

TEST_F(ComponentCommandsTest, CallRunsAnOperationWithItsArgument) {
    // Calls alternate between the two Dials and the fields are read back from both, so a call
    // landing on the wrong one shows. Name receives the rest of the line, space included, as a
    // single argument.
    EXPECT_TRUE(testsupport::succeeded(run("call /Panel/Right:Dial.Press\n"
                                           "call Dial.Name front gauge\n"
                                           "call /Panel/Right:Dial.Set 0.25\n"
                                           "expect-field /Panel/Right:Dial.presses 1\n"
                                           "expect-field /Panel/Left:Dial.presses 0\n"
                                           "expect-field Dial.label front gauge\n"
                                           "expect-field /Panel/Right:Dial.level 0.25\n")));
    EXPECT_EQ(right->presses, 1);  // a disabled component's operation runs, as a bound call's would
    EXPECT_EQ(left->label, "front gauge");
}

TEST_F(ComponentCommandsTest, ExpectNoLogFailsOnceTheLineAppearsSinceTheMark) {
    // The first expect-no-log passes because nothing has been pressed yet. The steps of this test
    // build on each other: the line logged here is what the next run trips over.
    EXPECT_TRUE(
        testsupport::succeeded(run("expect-no-log Dial pressed\ncall Dial.Press\nexpect-log Dial pressed")));
    EXPECT_TRUE(testsupport::failedWith(run("expect-no-log Dial pressed"),
                                        "dials.txt:1: expect-no-log Dial pressed: the log line \"Dial "
                                        "pressed\" appeared since the last mark"));
    // The mark moves the start of the search past the earlier press, so the same check passes
    // again.
    EXPECT_TRUE(testsupport::succeeded(run("mark\nexpect-no-log Dial pressed")));
}

struct Refusal {
    std::string line;
    std::string error;  // after "dials.txt:1: LINE: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// It makes a case show as its script line instead of a dump of the struct's bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class ComponentCommandRefusals : public ComponentCommandsTest,
                                 public ::testing::WithParamInterface<Refusal> {};

// Nothing runs for a line that is refused: no operation of another kind, no member that is
// not an operation, no component the registry does not know.
TEST_P(ComponentCommandRefusals, NameTheLineAndTheReason) {
    // The expected message is put together from the line itself, so a case states only the reason
    // that follows it.
    EXPECT_TRUE(testsupport::failedWith(run(GetParam().line),
                                        "dials.txt:1: " + GetParam().line + ": " + GetParam().error));
    // The sum includes LooseDial, whose Press must not run either. Jam is the one case where an
    // operation does start, but it throws without touching a counter or a label.
    EXPECT_EQ(left->presses + right->presses + loose->presses, 0);
    EXPECT_EQ(left->label, "");
}

// The cases go from members that are not operations, through wrong arguments and an operation that
// throws, to names and paths that lead nowhere. The last one relies on the fixture's runner having
// no storedEvents hook.
INSTANTIATE_TEST_SUITE_P(
    Lines, ComponentCommandRefusals,
    ::testing::Values(
        Refusal{"call Dial.presses",
                "Dial has no public operation `presses` (its operations: Press, Name, Set, Jam)"},
        Refusal{"call Dial.reflect",
                "Dial has no public operation `reflect` (its operations: Press, Name, Set, Jam)"},
        Refusal{"call LooseDial.Press", "LooseDial is not a registered game component"},
        Refusal{"call Dial.Press 3", "Dial.Press takes no argument"},
        Refusal{"call Dial.Set", "Dial.Set takes a number"},
        Refusal{"call Dial.Set fast", "Dial.Set takes a number: 'fast' is not a number"},
        Refusal{"call Dial.Jam", "Dial.Jam on /Panel/Left failed: the dial is stuck"},
        Refusal{"call Dial", "'Dial' is not of the form Component.field"},
        Refusal{"call Gauge.Press", "no component Gauge in the loaded scenes"},
        Refusal{"call /Panel/Nowhere:Dial.Press", "no object /Panel/Nowhere in the loaded scenes"},
        Refusal{"call /Panel/Left:LooseDial.Press", "/Panel/Left has no component LooseDial"},
        Refusal{"expect-active /Panel/Left.needle",
                "'/Panel/Left.needle': an object path needs ':Component' after it"},
        Refusal{"expect-enabled /Panel/Left", "'/Panel/Left': an object path needs ':Component' after it"},
        Refusal{"expect-disabled", "usage: expect-disabled Comp"},
        Refusal{"expect-event GameStarted", "command 'expect-event' is not available in this build"}));

// A path makes press and slide use only a control bound to that object's component; the type
// alone takes the first control bound to any component of that type.
TEST_F(ComponentCommandsTest, PressAndSlideByPathUseTheControlBoundToThatComponent) {
    // LeftButton is created before RightButton, so it is the first control found when a press
    // names only the type.
    GameObject& leftButton = engine.createObject("LeftButton");
    leftButton.addComponent<Button>().bind(&left->gameObject(), "Dial", "Press");
    GameObject& rightButton = engine.createObject("RightButton");
    // Kept so that the button can be made not interactable further down.
    auto& toRight = rightButton.addComponent<Button>();
    toRight.bind(&right->gameObject(), "Dial", "Press");
    // Only Right gets a slider, which is why sliding Left by its path must fail below.
    engine.createObject("RightSlider").addComponent<Slider>().bind(&right->gameObject(), "Dial", "Set");
    hooks.press = [this](const std::string& component, const std::string& operation, const std::string* arg) {
        // A null argument pointer means the line gave no argument; it becomes an empty optional,
        // which stays distinct from an empty text.
        return app::pressBoundControl(engine, component, operation,
                                      arg ? std::optional<std::string>(*arg) : std::nullopt);
    };
    hooks.slide = [this](const std::string& component, const std::string& operation, float value) {
        return app::slideBoundControl(engine, component, operation, value);
    };
    // Built after the hooks are filled in, unlike the fixture's runner, which was constructed
    // while they were still empty.
    ScenarioRunner controls(engine, 1.0 / 60, hooks);
    const auto play = [&](const std::string& text) { return controls.runText(text, "controls.txt"); };

    EXPECT_TRUE(
        testsupport::succeeded(play("press /Panel/Right:Dial.Press\nslide /Panel/Right:Dial.Set 0.5")));
    EXPECT_EQ(right->presses, 1);
    EXPECT_EQ(left->presses, 0);
    EXPECT_FLOAT_EQ(right->level, 0.5f);
    EXPECT_TRUE(testsupport::succeeded(play("press Dial.Press")));
    EXPECT_EQ(left->presses, 1);

    // LeftButton can still be pressed, but a path must not fall back to another Dial's button. The
    // press fails and names the control that was bound but unusable.
    toRight.setInteractable(false);
    EXPECT_TRUE(
        testsupport::failedWith(play("press /Panel/Right:Dial.Press"),
                                "controls.txt:1: press /Panel/Right:Dial.Press: no button bound to "
                                "/Panel/Right:Dial.Press can be pressed (/RightButton not interactable)"));
    EXPECT_TRUE(testsupport::failedWith(
        play("slide /Panel/Left:Dial.Set 0.5"),
        "controls.txt:1: slide /Panel/Left:Dial.Set 0.5: no slider is bound to /Panel/Left:Dial.Set"));
    EXPECT_TRUE(
        testsupport::failedWith(play("press /Panel/Gone:Dial.Press"),
                                "controls.txt:1: press /Panel/Gone:Dial.Press: no object /Panel/Gone in "
                                "the loaded scenes"));
    // Still the one press from the start: neither refused press reached the component.
    EXPECT_EQ(right->presses, 1);
}

TEST_F(ComponentCommandsTest, ExpectEventLooksForTheNameAmongTheStoredEvents) {
    // Stands in for the analytics store with two fixed names, so the count and the list in the
    // failure message below are known in advance.
    hooks.storedEvents = []() -> Result<std::vector<std::string>> {
        return std::vector<std::string>{"GameplayLevel_1Started", "GameplayLevel_1Complete"};
    };
    ScenarioRunner withStore(engine, 1.0 / 60, hooks);
    EXPECT_TRUE(
        testsupport::succeeded(withStore.runText("expect-event GameplayLevel_1Complete", "events.txt")));
    EXPECT_TRUE(testsupport::failedWith(withStore.runText("expect-event GameplayLevel_1Failed", "events.txt"),
                                        "events.txt:1: expect-event GameplayLevel_1Failed: no event "
                                        "GameplayLevel_1Failed in the analytics store (2 events; last ones: "
                                        "GameplayLevel_1Started, GameplayLevel_1Complete)"));
}

}  // namespace

/*
 * Clicks buttons bound by component and operation name and checks what reaches the target. A
 * shared fixture builds a controller holding a Receiver and a button under a canvas; click looks
 * up the bound names and calls the operation, and the Receiver's list of calls shows the outcome.
 * Failed clicks return false and are read back from the captured log. Further tests cover the
 * timing of a click between frames and wiring a button through its reflected fields.
 */
#include "engine/ui/ui.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing::Receiver;
using testing::UiTest;

// The engine and log come from UiTest and exist before this constructor body runs, while the log
// sink is attached later, in SetUp. The pointers refer to objects the engine owns, so one is left
// dangling once its object is destroyed and the frame has ended.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        GameObject& controller = engine.createObject("Controller");
        receiver = &controller.addComponent<Receiver>();
        canvas = &engine.createObject("Canvas");
        buttonObject = &engine.createObject("Play", canvas);
        button = &buttonObject->addComponent<Button>();
        target = &controller;
    }

    GameObject* target = nullptr;
    GameObject* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    Receiver* receiver = nullptr;
    Button* button = nullptr;
};

struct ArgumentCase {
    const char* operation;
    const char* argument;
    const char* expectedCall;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgumentCase. PrintToString puts the argument in quotes, which keeps an empty one visible.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.operation << " " << ::testing::PrintToString(std::string(c.argument));
}

class ButtonArgumentTest : public ButtonTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ButtonArgumentTest, ClickCallsBoundOperationWithItsArgument) {
    const ArgumentCase& c = GetParam();
    button->bind(target, "Receiver", c.operation, c.argument);
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{c.expectedCall});
}

// The expected text shows the conversion: "0.25" is parsed to a float and printed back by
// SetVolume, and an empty string still reaches Select, leaving its trailing space.
INSTANTIATE_TEST_SUITE_P(Arguments, ButtonArgumentTest,
                         ::testing::Values(ArgumentCase{"Pause", "", "Pause"},
                                           // An argument given to an operation without one is not passed.
                                           ArgumentCase{"Pause", "ignored", "Pause"},
                                           ArgumentCase{"Select", "play", "Select play"},
                                           ArgumentCase{"Select", "", "Select "},
                                           ArgumentCase{"SetVolume", "0.25", "SetVolume 0.25"},
                                           ArgumentCase{"SetVolume", "-3", "SetVolume -3"}));

// Both objects carry a Receiver, so the controller's empty list shows that a null target picked
// the button's own one.
TEST_F(ButtonTest, UnsetTargetMeansOwnObject) {
    auto& own = buttonObject->addComponent<Receiver>();
    button->bind(nullptr, "Receiver", "Select", "own");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(own.calls, std::vector<std::string>{"Select own"});
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ButtonTest, ClickDoesNothingUnlessClickable) {
    button->bind(target, "Receiver", "Pause");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        {"not interactable", [&] { button->setInteractable(false); }, [&] { button->setInteractable(true); }},
        {"own object inactive", [&] { buttonObject->setActive(false); },
         [&] { buttonObject->setActive(true); }},
        {"parent inactive", [&] { canvas->setActive(false); }, [&] { canvas->setActive(true); }},
        {"component disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
    };
    // Undoing each state before the next leaves one cause at a time, and the click after the loop
    // shows that nothing stayed blocked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_FALSE(button->clickable());
        EXPECT_FALSE(button->click());
        EXPECT_TRUE(receiver->calls.empty());
        c.undo();
        EXPECT_TRUE(button->clickable());
    }
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(ButtonTest, BadBindingIsLoggedWithButtonPathAndCallsNothing) {
    struct Case {
        const char* component;
        const char* operation;
        const char* argument;
        const char* reason;
    };
    // "0.5x" is refused although it starts with a number: the whole argument has to parse.
    const Case cases[] = {
        {"Missing", "Pause", "", "no Missing component on /Controller"},
        {"Receiver", "Resume", "", "Receiver has no operation 'Resume'"},
        {"Receiver", "SetVolume", "loud", "argument 'loud' is not a number"},
        {"Receiver", "SetVolume", "0.5x", "argument '0.5x' is not a number"},
        {"Receiver", "SetVolume", "", "argument '' is not a number"},
        {"", "", "", "no operation bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // logged searches all captured lines, so lines from earlier cases must go first.
        log->clear();
        button->bind(target, c.component, c.operation, c.argument);
        EXPECT_FALSE(button->click());
        EXPECT_TRUE(logged({"Error in Button on /Canvas/Play", c.reason}))
            << (log->lines().empty() ? "" : log->lines()[0]);
    }
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ButtonTest, DestroyedTargetIsAnErrorNotOwnObject) {
    // This Receiver would accept Pause, so a wrong fallback to the button's own object would show
    // up in its calls.
    auto& own = buttonObject->addComponent<Receiver>();
    button->bind(target, "Receiver", "Pause");
    engine.destroy(*target);
    EXPECT_FALSE(button->click());
    engine.step(1.0 / 60);  // the target's memory is freed at the end of this frame
    // The first click meets a destroyed object, this one comes after its memory is freed; both
    // must end in the same logged error, hence the count of 2.
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(own.calls.empty());
    EXPECT_EQ(log->count("Error in Button on /Canvas/Play (Receiver.Pause): null reference: target object is "
                         "missing or destroyed"),
              2);
}

TEST_F(ButtonTest, ErrorInsideOperationEndsOnlyThatClick) {
    button->bind(target, "Receiver", "Broken");
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(logged({"Error in Button on /Canvas/Play (Receiver.Broken): null reference"}));
    EXPECT_FALSE(button->click());
    // Broken records itself before it raises, so two entries prove that the second click reached
    // the operation again.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Broken", "Broken"}));

    // The button keeps working once bound to an operation that works.
    button->bind(target, "Receiver", "Pause");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls.back(), "Pause");
}

/// Records in every Update whether Pause has been called.
class Watcher : public Component {
    ENG_COMPONENT(Watcher)
public:
    bool paused = false;
    std::vector<bool> seen;
    void Pause() { paused = true; }
    void Update() override { seen.push_back(paused); }
    void reflect(Fields& f) override { f.op("Pause", &Watcher::Pause); }
};

// The first step records false, the click sets paused at once, and the second step's Update
// records true.
TEST_F(ButtonTest, ClickBetweenFramesShowsInNextFrameUpdate) {
    auto& watcher = target->addComponent<Watcher>();
    button->bind(target, "Watcher", "Pause");
    engine.step(1.0 / 60);
    EXPECT_TRUE(button->click());
    engine.step(1.0 / 60);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
}

TEST_F(ButtonTest, ReflectsFieldsInDeclaredOrder) {
    const Fields f = reflectFields(*button);
    std::vector<std::string> names;
    for (auto& info : f.fields()) names.push_back(info.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"interactable", "target", "component", "operation", "argument"}));
    EXPECT_TRUE(button->interactable());
    // Scenes set the fields through the table; a button wired that way clicks like one bound in code.
    *static_cast<std::string*>(f.findField("component")->at(0)) = "Receiver";
    *static_cast<std::string*>(f.findField("operation")->at(0)) = "Select";
    *static_cast<std::string*>(f.findField("argument")->at(0)) = "Level3";
    // The untyped pointers from at must be cast to the field's own type; a reference goes through
    // RefBase::assign, not a plain write.
    static_cast<RefBase*>(f.findField("target")->at(0))->assign(target);
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select Level3"});
}

}  // namespace
}  // namespace eng

// Delivery of recorded UI actions between frames, without any drawing layer.

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_events.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using testing::Receiver;

// Builds its own engine with a Receiver whose calls give the order of delivery. It does not derive
// from UiTest, so no log is captured and the tests look at calls, counts and element state.
class UiEventsTest : public ::testing::Test {
protected:
    UiEventsTest() {
        // Runs again for every test, because GoogleTest builds a new fixture each time.
        ComponentRegistry::instance().add<Receiver>();
        receiver = &engine.createObject("Controller").addComponent<Receiver>();
    }

    // The argument names both the object and the call: button("play") makes "Button play", whose
    // click records "Select play".
    Button& button(const char* argument) {
        Button& b = engine.createObject(std::string("Button ") + argument).addComponent<Button>();
        b.bind(&receiver->gameObject(), "Receiver", "Select", argument);
        return b;
    }
    Slider& slider() {
        Slider& s = engine.createObject("Volume").addComponent<Slider>();
        s.bind(&receiver->gameObject(), "Receiver", "SetVolume");
        return s;
    }
    // Down records "Select gas" and up records "Pause", which takes no argument.
    HoldButton& pedal() {
        HoldButton& h = engine.createObject("Gas").addComponent<HoldButton>();
        h.bind(&receiver->gameObject(), "Receiver", "Select", "Pause", "gas");
        return h;
    }
    // Fields are filled by position: button, slider, slider value, hold button, down flag. One
    // reference is set and the others stay empty, which tells what kind of action it is.
    static UiEvent click(Button& b) { return {Ref<Button>(&b), {}, 0.0f, {}, false}; }
    static UiEvent slide(Slider& s, float value) { return {{}, Ref<Slider>(&s), value, {}, false}; }
    static UiEvent hold(HoldButton& h, bool down) { return {{}, {}, 0.0f, Ref<HoldButton>(&h), down}; }

    Engine engine;
    Receiver* receiver = nullptr;
};

TEST_F(UiEventsTest, EveryKindOfActionIsDeliveredInTheOrderRecorded) {
    Button& play = button("play");
    Button& exit = button("exit");
    Slider& volume = slider();
    HoldButton& gas = pedal();

    // This order differs from the order of creation, so matching calls show that the list decides.
    const std::vector<UiEvent> events = {hold(gas, true), click(exit), slide(volume, 0.25f), click(play),
                                         hold(gas, false)};
    EXPECT_EQ(deliverUiEvents(events), 5);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Select exit", "SetVolume 0.25",
                                                         "Select play", "Pause"}));
    EXPECT_FLOAT_EQ(volume.value(), 0.25f);
    EXPECT_FALSE(gas.held());
}

TEST_F(UiEventsTest, AHoldLastsFromItsDownToItsUpAcrossDeliveries) {
    HoldButton& gas = pedal();
    // The hold lives in the button itself, so the up may come in a later list than the down.
    EXPECT_EQ(deliverUiEvents({hold(gas, true)}), 1);
    EXPECT_TRUE(gas.held());
    EXPECT_EQ(deliverUiEvents({hold(gas, false)}), 1);
    EXPECT_FALSE(gas.held());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Pause"}));
}

TEST_F(UiEventsTest, ElementsDestroyedSinceRecordingAreSkippedAndNotCounted) {
    Button& play = button("play");
    Button& exit = button("exit");
    Slider& volume = slider();
    HoldButton& gas = pedal();
    const std::vector<UiEvent> events = {click(play), slide(volume, 0.5f), hold(gas, true), click(exit)};

    engine.destroy(play.gameObject());
    engine.destroy(volume.gameObject());
    engine.destroy(gas.gameObject());
    // Events hold Refs rather than plain pointers, which lets delivery notice that these elements
    // are gone even after their memory is freed.
    engine.step(1.0 / 60);  // freed at the end of the frame

    EXPECT_EQ(deliverUiEvents(events), 1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select exit"});
}

TEST_F(UiEventsTest, AnEventNamingNoElementDeliversNothing) {
    EXPECT_EQ(deliverUiEvents({UiEvent{}}), 0);
    EXPECT_EQ(deliverUiEvents({}), 0);
    EXPECT_TRUE(receiver->calls.empty());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The one observer hears every action that took effect, whoever made it, with the element
// and a slider's new value; actions that do nothing (a button not interactable, a hold
// already let go) are not reported.
TEST_F(UiEventsTest, TheObserverHearsEveryActionThatTookEffect) {
    Button& play = button("play");
    Button& locked = button("locked");
    locked.setInteractable(false);
    Slider& volume = slider();
    HoldButton& gas = pedal();
    std::vector<std::string> heard;
    // The lambda captures heard by reference, so it must be removed before the test returns;
    // passing nullptr below does that, and the click after it goes unheard.
    setUiActionObserver([&](const UiAction& a) {
        // The order must match the values of UiAction::Kind, which index this array.
        const char* kinds[] = {"click", "slide", "hold down", "hold up"};
        heard.push_back(std::string(kinds[static_cast<int>(a.kind)]) + " " + a.element->gameObject().name() +
                        (a.kind == UiAction::Kind::Slide ? " " + std::to_string(a.value) : ""));
    });
    (void)deliverUiEvents({click(play), click(locked), slide(volume, 0.5f), hold(gas, true)});
    gas.pointerUp();
    // The hold is already over, so this second release reports nothing; the first is heard
    // although it bypassed deliverUiEvents.
    gas.pointerUp();
    setUiActionObserver(nullptr);
    play.click();
    EXPECT_EQ(heard, (std::vector<std::string>{"click Button play", "slide Volume 0.500000", "hold down Gas",
                                               "hold up Gas"}));
}

}  // namespace
}  // namespace eng

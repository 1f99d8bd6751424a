/*
 * Checks finding and operating buttons and sliders by what they are bound to, that is component,
 * operation and argument, instead of by object name. The fixture sets up one Receiver and a
 * canvas; tests hang controls under the canvas, bind them to the receiver and then search, press
 * or slide. Operations that get through are read back from receiver->calls, and failures are
 * compared by their full message. The last tests cover creating elements by type name and the
 * fields they reflect.
 */
#include "engine/ui/ui.h"
#include "support/status_assertions.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing::Receiver;
using testing::UiTest;

class UiLookupTest : public UiTest {
protected:
    // The receiver has to exist before addButton runs, since each binding points at its object.
    // Canvas is a root of its own, which is why the expected paths start with /Canvas.
    UiLookupTest() {
        GameObject& controller = engine.createObject("Controller");
        receiver = &controller.addComponent<Receiver>();
        canvas = &engine.createObject("Canvas");
    }

    // The name only shows up in paths and messages; lookups go by op and arg. An empty arg counts
    // as having no argument.
    Button& addButton(const std::string& name, const std::string& op, const std::string& arg) {
        GameObject& o = engine.createObject(name, canvas);
        auto& b = o.addComponent<Button>();
        b.bind(&receiver->gameObject(), "Receiver", op, arg);
        return b;
    }

    // Comparing paths instead of pointers checks the order too and makes a mismatch readable.
    std::vector<std::string> paths(const std::vector<Button*>& buttons) {
        std::vector<std::string> out;
        for (auto* b : buttons) out.push_back(b->gameObject().path());
        return out;
    }

    Receiver* receiver = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiLookupTest, FindsButtonsByOperationAndArgumentInSceneOrder) {
    addButton("Play", "Select", "play");
    addButton("Settings", "Select", "setting");
    // Finding ignores whether a button can be used: this inactive one is still expected in the
    // result. Only pressing filters on that.
    Button& hidden = addButton("PlayAgain", "Select", "play");
    hidden.gameObject().setActive(false);
    addButton("Pause", "Pause", "");

    EXPECT_EQ(paths(findBoundButtons(engine, "Receiver", "Select", std::string("play"))),
              (std::vector<std::string>{"/Canvas/Play", "/Canvas/PlayAgain"}));
    EXPECT_EQ(paths(findBoundButtons(engine, "Receiver", "Select", std::string("setting"))),
              std::vector<std::string>{"/Canvas/Settings"});
    // No argument given: only buttons without one.
    EXPECT_EQ(paths(findBoundButtons(engine, "Receiver", "Pause")),
              std::vector<std::string>{"/Canvas/Pause"});
    // Three buttons are bound to Select, but each has an argument, so leaving it out of the search
    // matches none of them.
    EXPECT_TRUE(findBoundButtons(engine, "Receiver", "Select").empty());
    // Arguments compare exactly.
    EXPECT_TRUE(findBoundButtons(engine, "Receiver", "Select", std::string("Play")).empty());
    EXPECT_TRUE(findBoundButtons(engine, "Other", "Select", std::string("play")).empty());
}

// The first match is not interactable, so the press moves on to the copy. The single recorded call
// shows that just one button was clicked.
TEST_F(UiLookupTest, PressClicksFirstClickableButton) {
    Button& locked = addButton("Level2", "Select", "Level2");
    locked.setInteractable(false);
    addButton("Level2Copy", "Select", "Level2");
    EXPECT_TRUE(
        testsupport::succeeded(pressBoundButton(engine, "Receiver", "Select", std::string("Level2"))));
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select Level2"});
}

// Two failures are told apart: buttons are bound but unusable, in which case each is listed by
// path with its own reason, or none is bound at all. The argument is quoted in the message only
// when one was given.
TEST_F(UiLookupTest, PressFailsNamingWhyNoButtonCouldBePressed) {
    Button& locked = addButton("Level3", "Select", "Level3");
    locked.setInteractable(false);
    Button& hidden = addButton("Level3b", "Select", "Level3");
    hidden.gameObject().setActive(false);

    EXPECT_TRUE(testsupport::failedWith(
        pressBoundButton(engine, "Receiver", "Select", std::string("Level3")),
        "no button bound to Receiver.Select \"Level3\" is active and interactable (/Canvas/Level3 not "
        "interactable, /Canvas/Level3b inactive)"));
    EXPECT_TRUE(testsupport::failedWith(pressBoundButton(engine, "Receiver", "Select", std::string("Level9")),
                                        "no button is bound to Receiver.Select \"Level9\""));
    EXPECT_TRUE(testsupport::failedWith(pressBoundButton(engine, "Receiver", "Pause"),
                                        "no button is bound to Receiver.Pause"));
    EXPECT_TRUE(receiver->calls.empty());
}

// Success means the button was clicked, not that its operation worked. The operation's error goes
// to the log, where it names the button and the binding.
TEST_F(UiLookupTest, PressWhoseOperationFailsStillCountsAsPressed) {
    addButton("Broken", "Broken", "");
    EXPECT_TRUE(testsupport::succeeded(pressBoundButton(engine, "Receiver", "Broken")));
    EXPECT_TRUE(logged({"Error in Button on /Canvas/Broken (Receiver.Broken)"}));
}

TEST_F(UiLookupTest, SlideMovesFirstSlidableSlider) {
    GameObject& a = engine.createObject("MusicA", canvas);
    auto& first = a.addComponent<Slider>();
    first.bind(&receiver->gameObject(), "Receiver", "SetVolume");
    // Makes the first slider unusable, so the value must go to the second while this one stays at
    // 0. Both still count as found.
    first.setInteractable(false);
    GameObject& b = engine.createObject("MusicB", canvas);
    auto& second = b.addComponent<Slider>();
    second.bind(&receiver->gameObject(), "Receiver", "SetVolume");

    EXPECT_EQ(findBoundSliders(engine, "Receiver", "SetVolume").size(), 2u);
    EXPECT_TRUE(testsupport::succeeded(slideBoundSlider(engine, "Receiver", "SetVolume", 0.5f)));
    EXPECT_FLOAT_EQ(second.value(), 0.5f);
    EXPECT_FLOAT_EQ(first.value(), 0.0f);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"SetVolume 0.5"});

    // With the second slider inactive as well, no candidate is left, and the message gives both
    // reasons in scene order.
    b.setActive(false);
    EXPECT_TRUE(testsupport::failedWith(
        slideBoundSlider(engine, "Receiver", "SetVolume", 0.2f),
        "no slider bound to Receiver.SetVolume is active and interactable (/Canvas/MusicA not interactable, "
        "/Canvas/MusicB inactive)"));
    EXPECT_TRUE(testsupport::failedWith(slideBoundSlider(engine, "Receiver", "SetSfx", 0.2f),
                                        "no slider is bound to Receiver.SetSfx"));
}

TEST_F(UiLookupTest, RegistersEveryElementType) {
    registerUiComponents();
    for (const char* type : {"Text", "Button", "Slider", "Image", "Panel"}) {
        SCOPED_TRACE(type);
        auto c = ComponentRegistry::instance().create(type);
        // The pointer is dereferenced next, so a null ends the test here; the trace above tells
        // which type was being created.
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->typeName(), type);
    }
}

TEST_F(UiLookupTest, TextLabelHoldsItsText) {
    auto& label = engine.createObject("Coins", canvas).addComponent<Text>();
    EXPECT_EQ(label.text(), "");
    // The leading spaces show that the text is kept as given, without trimming.
    label.setText("  1500");
    const Fields f = reflectFields(label);
    ASSERT_EQ(f.fields().size(), 1u);
    EXPECT_EQ(f.fields()[0].name, "text");
    // The field hands out an untyped pointer, so this cast is right only as long as the text is
    // stored as a std::string.
    EXPECT_EQ(*static_cast<std::string*>(f.fields()[0].at(0)), "  1500");
}

TEST_F(UiLookupTest, ImageFieldsAndFillClamp) {
    auto& image = engine.createObject("Lock", canvas).addComponent<Image>();
    EXPECT_EQ(image.color(), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // Pairs of input and expected result. Values outside 0 to 1 are pulled to the nearer end, and
    // NaN, which has no nearer end, becomes a full 1. A NaN that was kept would fail the
    // comparison, since it equals nothing.
    const std::pair<float, float> fills[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (auto [in, out] : fills) {
        image.setFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << in;
    }
    const Fields f = reflectFields(image);
    std::vector<std::string> names;
    for (auto& info : f.fields()) names.push_back(info.name);
    EXPECT_EQ(names, (std::vector<std::string>{"sprite", "color", "fillAmount"}));
}

}  // namespace
}  // namespace eng

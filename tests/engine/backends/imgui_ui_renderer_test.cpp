// The UI layer's drawing and its recorded actions, on an ImGui context without a window or
// GL: the mouse is set by hand, frames are begun and ended by the test.

#include "engine/backends/imgui_ui_renderer.h"
#include "engine/core/core.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>  // FindWindowByName: where ImGui put a group window

namespace eng {
namespace {

using testing::Receiver;

// Drives the UI renderer by hand: each test builds objects under a canvas, draws them in ImGui
// frames with a chosen mouse state, then checks what was recorded. Drawing only records; a test
// takes the events out after the frame and passes them to deliverUiEvents, which makes the bound
// calls on a Receiver that logs them as text. Engine, renderer and receiver are shared by the
// helpers, while the ImGui context lives from SetUp to TearDown. Because ImGui judges hover and
// press against earlier frames, a click takes several frames in order.
class ImGuiUiRendererTest : public ::testing::Test {
protected:
    // The order matters: the context must exist before GetIO, and ImGui asserts in NewFrame unless
    // a display size is set and the font atlas is built. A null IniFilename stops ImGui from
    // loading or saving window positions, so one run cannot shift the windows of the next.
    void SetUp() override {
        ComponentRegistry::instance().add<Receiver>();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // a built font atlas, as a renderer would make

        GameObject& controller = engine.createObject("Controller");
        receiver = &controller.addComponent<Receiver>();
        canvas = &engine.createObject("Canvas");
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // The object's local position is used as the screen point in pixels, so a test can click the
    // same numbers it passed here. The call is bound by component and operation name on the
    // receiver's object.
    Button& button(const char* name, glm::vec2 at, const char* operation, const char* argument = "") {
        GameObject& o = engine.createObject(name, canvas);
        o.transform().setLocalPosition({at.x, at.y, 0});
        Button& b = o.addComponent<Button>();
        b.bind(&receiver->gameObject(), "Receiver", operation, argument);
        return b;
    }

    /// One UI frame with the mouse at `mouse` (pixels), the left button held or not.
    void frame(glm::vec2 mouse, bool held) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {mouse.x, mouse.y};
        io.MouseDown[0] = held;
        ImGui::NewFrame();
        ui.draw(layoutUi(engine));
        ImGui::Render();
    }
    // ImGui's ordinary button reports on release over the item it was pressed on, so the third
    // frame is the one that records the click.
    void click(glm::vec2 at) {
        frame(at, false);  // hover first, as a real pointer arrives before it presses
        frame(at, true);
        frame(at, false);
    }

    Engine engine;
    ImGuiUiRenderer ui;
    // Both pointers refer to objects held by the engine and are set in SetUp; they stay good only
    // while a test leaves those objects alive.
    Receiver* receiver = nullptr;
    GameObject* canvas = nullptr;
};

// Exit lies 180 pixels below Play, so exactly one event shows that the click reached only the
// button under it. The last check shows that taking the events also empties the list.
TEST_F(ImGuiUiRendererTest, AClickIsRecordedAndDeliveredOnlyBetweenFrames) {
    button("Play", {640, 360}, "Select", "play");
    button("Exit", {640, 540}, "Select", "exit");

    click({640, 360});
    EXPECT_TRUE(receiver->calls.empty()) << "acted while drawing";
    const auto events = ui.takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(deliverUiEvents(events), 1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select play"});
    EXPECT_TRUE(ui.takeEvents().empty());
}

TEST_F(ImGuiUiRendererTest, AScaledButtonIsHitOverItsWholeSize) {
    Button& gas = button("Gas", {640, 360}, "Select", "gas");
    // This is 40 pixels below the button's centre. The plain half height must be under 40 for the
    // miss, and three times it must reach 40 for the later hit.
    click({640, 400});  // below a plain button's edge
    EXPECT_TRUE(ui.takeEvents().empty());
    gas.gameObject().transform().setLocalScale({1, 3, 1});
    click({640, 400});
    EXPECT_EQ(deliverUiEvents(ui.takeEvents()), 1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select gas"});
}

// A banner over two buttons of a row: the row is laid out clear of it, both buttons still
// side by side and apart, and a click where a button is drawn now reaches it.
TEST_F(ImGuiUiRendererTest, ButtonsUnderAKeptClearAreaMoveOutOfItTogetherAndTakeClicksThere) {
    button("Gas", {900, 40}, "Select", "gas");
    button("Brake", {1100, 40}, "Select", "brake");
    // The area spans x 800 to 1280 and y 0 to 75, so both buttons, placed at y 40, start inside
    // it.
    const std::vector<CanvasRect> banner{{{800, 0}, {1280, 75}}};
    ImGui::NewFrame();
    ui.draw(layoutUi(engine), banner);
    ImGui::Render();
    ASSERT_TRUE(ui.lastFit().moves());
    const auto& placed = ui.lastPlaced();
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& p : placed) EXPECT_GE(p.min.y, 75.0f) << p.id;
    EXPECT_EQ(placed[0].min.y, placed[1].min.y) << "the row stays a row";
    EXPECT_LT(placed[0].max.x, placed[1].min.x) << "and its buttons apart";

    // The aim comes from the placed rectangle, since the button no longer stands at its own
    // position. The frames are written out because click() draws without the banner, which would
    // put the buttons back at y 40.
    const glm::vec2 brake = (placed[1].min + placed[1].max) * 0.5f;
    ImGuiIO& io = ImGui::GetIO();
    for (bool held : {false, true, false}) {
        io.MousePos = {brake.x, brake.y};
        io.MouseDown[0] = held;
        ImGui::NewFrame();
        ui.draw(layoutUi(engine), banner);
        ImGui::Render();
    }
    EXPECT_EQ(deliverUiEvents(ui.takeEvents()), 1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select brake"});
}

TEST_F(ImGuiUiRendererTest, MissingTheButtonOrItsBeingDisabledRecordsNothing) {
    Button& play = button("Play", {640, 360}, "Select", "play");
    click({20, 20});
    EXPECT_TRUE(ui.takeEvents().empty());

    play.setInteractable(false);
    click({640, 360});
    EXPECT_TRUE(ui.takeEvents().empty());
}

TEST_F(ImGuiUiRendererTest, ButtonsInAGroupWindowAreClickableToo) {
    GameObject& controls = engine.createObject("ControlBtns", canvas);
    Button& pause = controls.addComponent<Button>();
    pause.bind(&receiver->gameObject(), "Receiver", "Pause");
    // The group window sits at the top left; find the button where ImGui put it.
    frame({-1, -1}, false);
    // The second frame lets ImGui settle the window's size and content area before they are read.
    // A mouse at -1, -1 is off the display and hovers nothing.
    frame({-1, -1}, false);
    // ImGui hides the text from ## on but keeps it in the window's identity, so the lookup needs
    // the whole name.
    ImGuiWindow* window = ImGui::FindWindowByName("ControlBtns##group0");
    ASSERT_NE(window, nullptr);
    const ImVec2 content = window->ContentRegionRect.Min;
    click({content.x + 10, content.y + 8});
    EXPECT_EQ(deliverUiEvents(ui.takeEvents()), 1);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Pause"});
}

TEST_F(ImGuiUiRendererTest, ASliderMovedByThePlayerSetsItsValue) {
    GameObject& o = engine.createObject("MusicSlider", canvas);
    o.transform().setLocalPosition({640, 240, 0});
    Slider& slider = o.addComponent<Slider>();
    slider.bind(&receiver->gameObject(), "Receiver", "SetVolume");
    // Starting at 0 puts the value well away from the middle, so the click has to change it.
    slider.setValueWithoutNotify(0.0f);

    click({640, 240});  // the middle of the bar
    const auto events = ui.takeEvents();
    ASSERT_FALSE(events.empty());
    // A slider may record more than one change during the three frames, so the test asks that
    // every event be delivered rather than expecting one.
    EXPECT_EQ(deliverUiEvents(events), static_cast<int>(events.size()));
    EXPECT_NEAR(slider.value(), 0.5f, 0.05f);
    ASSERT_FALSE(receiver->calls.empty());
}

/// Vertices drawn in `color` in the last frame.
int verticesIn(ImU32 color) {
    int n = 0;
    // The draw data is null until a frame has been rendered, which counts as 0. The colour must
    // match in all four channels, so faded edge vertices of the same hue are not counted.
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; data && l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) n += v.col == color ? 1 : 0;
    return n;
}

TEST_F(ImGuiUiRendererTest, ALockImageOnAButtonIsDrawnAsAPadlockNotNamed) {
    // This must equal the renderer's padlock colour exactly. The zero count before the lock is
    // added shows that nothing else in the frame uses it.
    const ImU32 padlock = IM_COL32(245, 200, 70, 255);
    Button& level = button("Level2", {640, 360}, "Select", "Level2");
    frame({-1, -1}, false);
    EXPECT_EQ(verticesIn(padlock), 0);
    const float plainWidth = ui.lastPlaced().at(0).max.x - ui.lastPlaced().at(0).min.x;

    // The lock image is a child of the button's object, not a component beside the Button.
    GameObject& lock = engine.createObject("Lock", &level.gameObject());
    lock.addComponent<Image>().setSprite("ui/lock");
    frame({-1, -1}, false);
    EXPECT_GT(verticesIn(padlock), 0);
    // Room for the padlock, not the width of a "[lock]" caption.
    const float lockedWidth = ui.lastPlaced().at(0).max.x - ui.lastPlaced().at(0).min.x;
    // The extra width may be at most five spaces plus one pixel for rounding.
    EXPECT_LE(lockedWidth, plainWidth + ImGui::CalcTextSize("     ").x + 1.0f);
    EXPECT_LT(lockedWidth, plainWidth + ImGui::CalcTextSize("  [lock]").x);
}

TEST_F(ImGuiUiRendererTest, ANoticeIsDrawnWhereItCoversNoButton) {
    // Notices are static and outlive a test, so they are cleared here as well as at the end, which
    // a failed ASSERT would skip.
    Notices::clear();
    Notices::post(
        "Your saved progress could not be read, so the game starts afresh.\nThe old file was kept aside.");
    button("Buy", {640, 660}, "Select", "buy");  // where the notice would go at the bottom
    frame({-1, -1}, false);
    frame({-1, -1}, false);
    ImGuiWindow* notices = ImGui::FindWindowByName("##notices");
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(ui.lastPlaced().size(), 1u);
    const auto& buy = ui.lastPlaced()[0];
    const ImVec2 min = notices->Pos;
    const ImVec2 max(notices->Pos.x + notices->Size.x, notices->Pos.y + notices->Size.y);
    // Two rectangles overlap only if they do so on both axes. A notice ending at y 630 over a
    // button starting at 640 fails the last comparison, so there is no overlap.
    EXPECT_FALSE(min.x < buy.max.x && max.x > buy.min.x && min.y < buy.max.y && max.y > buy.min.y)
        << "notice " << min.y << ".." << max.y << ", button " << buy.min.y << ".." << buy.max.y;
    EXPECT_LT(max.y, buy.min.y) << "not just above the button";
    // With the check before it, this keeps the gap between notice and button above 0 and below 40
    // pixels.
    EXPECT_GT(max.y, buy.min.y - 40.0f) << "not just above the button";
    Notices::clear();
}

TEST_F(ImGuiUiRendererTest, ElementsDestroyedBeforeDeliveryAreSkipped) {
    Button& play = button("Play", {640, 360}, "Select", "play");
    click({640, 360});
    // The event is taken while the button still exists, so delivery has to find out for itself
    // that its element has gone.
    const auto events = ui.takeEvents();
    ASSERT_EQ(events.size(), 1u);
    engine.destroy(play.gameObject());
    engine.step(1.0 / 60);  // freed at the end of the frame
    EXPECT_EQ(deliverUiEvents(events), 0);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ImGuiUiRendererTest, HoldingAPedalPressesItsHoldButtonsUntilThePointerLetsGo) {
    GameObject& pedal = engine.createObject("Gas", canvas);
    pedal.transform().setLocalPosition({1180, 620, 0});
    HoldButton& drive = pedal.addComponent<HoldButton>();
    // The operations are the one for the press, then the one for the release, then the argument.
    // The second component has an empty release operation.
    drive.bind(&receiver->gameObject(), "Receiver", "Select", "Pause", "gas");
    HoldButton& level = pedal.addComponent<HoldButton>();
    level.bind(&receiver->gameObject(), "Receiver", "SetVolume", "", "1");

    frame({1180, 620}, false);
    frame({1180, 620}, true);
    EXPECT_TRUE(receiver->calls.empty()) << "acted while drawing";
    // Both components sit on one object, so a single press yields two events, delivered in the
    // order the components were added.
    EXPECT_EQ(deliverUiEvents(ui.takeEvents()), 2);
    EXPECT_TRUE(drive.held());
    EXPECT_TRUE(level.held());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "SetVolume 1"}));

    // Held over several frames: no new presses.
    frame({1180, 620}, true);
    frame({1180, 620}, true);
    EXPECT_TRUE(ui.takeEvents().empty());

    // Dragged off the pedal it stays held, as ImGui keeps the item active; letting go ends it.
    frame({900, 300}, true);
    EXPECT_TRUE(ui.takeEvents().empty());
    frame({900, 300}, false);
    // Both releases are delivered and end the hold, but only "Pause" joins the log, because the
    // other release names no operation.
    EXPECT_EQ(deliverUiEvents(ui.takeEvents()), 2);
    EXPECT_FALSE(drive.held());
    EXPECT_FALSE(level.held());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "SetVolume 1", "Pause"}));
}

TEST_F(ImGuiUiRendererTest, AHoldButtonThatCannotBeHeldTakesNoPress) {
    GameObject& pedal = engine.createObject("Brake", canvas);
    pedal.transform().setLocalPosition({100, 620, 0});
    HoldButton& brake = pedal.addComponent<HoldButton>();
    brake.bind(&receiver->gameObject(), "Receiver", "Select", "", "brake");
    brake.setInteractable(false);
    frame({100, 620}, false);
    // Two frames are enough, since a hold button records when pressed, not when let go.
    frame({100, 620}, true);
    EXPECT_TRUE(ui.takeEvents().empty());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

class ImGuiOverlayTest : public ImGuiUiRendererTest {
protected:
    // The overlay is drawn after the UI within the same frame, so a blocking overlay has to hold
    // back clicks from elements drawn before it.
    void overlayFrame(glm::vec2 mouse, bool held, const UiOverlay& overlay) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {mouse.x, mouse.y};
        io.MouseDown[0] = held;
        ImGui::NewFrame();
        ui.draw(layoutUi(engine));
        ui.drawOverlay(overlay);
        ImGui::Render();
    }
    void overlayClick(glm::vec2 at, const UiOverlay& overlay) {
        overlayFrame(at, false, overlay);
        overlayFrame(at, true, overlay);
        overlayFrame(at, false, overlay);
    }
    // The last number of a box is what a click on it reports: 7 for the X box, while the
    // full-screen box has -1 and reports nothing.
    static UiOverlay fullScreenWithClose(bool blocks) {
        UiOverlay o;
        o.blocksInput = blocks;
        o.boxes.push_back({{{0, 0}, {1280, 720}}, {0, 0, 0, 1}, {}, {1, 1, 1, 1}, "", 1.0f, -1});
        o.boxes.push_back({{{1190, 20}, {1260, 90}}, {1, 0, 0, 1}, {}, {1, 1, 1, 1}, "X", 1.0f, 7});
        return o;
    }
};

TEST_F(ImGuiOverlayTest, ABlockingOverlayTakesTheClickAndTheUiBeneathGetsNone) {
    button("Play", {640, 360}, "Select", "play");
    const UiOverlay overlay = fullScreenWithClose(true);
    overlayClick({640, 360}, overlay);
    EXPECT_TRUE(ui.takeEvents().empty());
    overlayClick({1225, 55}, overlay);
    // The clicks are taken once, after both presses, so a lone 7 also proves that the first click,
    // on the -1 box, reported none.
    EXPECT_EQ(ui.takeOverlayClicks(), std::vector<int>{7});
}

TEST_F(ImGuiOverlayTest, AnOverlayThatDoesNotBlockLetsClicksThrough) {
    button("Play", {640, 360}, "Select", "play");
    UiOverlay banner;
    // The box covers x 400 to 880 and y 300 to 420, right over the button. blocksInput is left at
    // its default, which the test relies on being false.
    banner.boxes.push_back({{{400, 300}, {880, 420}}, {1, 1, 0, 1}, {}, {0, 0, 0, 1}, "TEST AD", 1.0f, -1});
    overlayClick({640, 360}, banner);
    EXPECT_EQ(ui.takeEvents().size(), 1u);
}

}  // namespace
}  // namespace eng

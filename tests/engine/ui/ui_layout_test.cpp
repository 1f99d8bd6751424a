/*
 * Builds small scene trees in an Engine and checks what layoutUi makes of them. Elements with a
 * position of their own, or one inherited from a parent, come back in layout.placed as a flat list
 * in scene order; elements whose whole chain sits at the origin come back in layout.groups. The
 * tests read items by index, so the order in which a test creates its objects is part of what it
 * checks. After changing an active flag, a scale or a pressed state, a test calls layoutUi again
 * and looks at the new result.
 */
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class UiLayoutTest : public ::testing::Test {
protected:
    // The default position matters: an object left at (0, 0) has no place of its own, so an
    // element on it is grouped unless a parent is placed. Tests leave the argument out on purpose
    // to get that case.
    GameObject& at(const char* name, GameObject* parent, glm::vec2 position = {0, 0}) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setLocalPosition({position.x, position.y, 0});
        return o;
    }
    Text& label(const char* name, GameObject* parent, const char* text, glm::vec2 position = {0, 0}) {
        Text& t = at(name, parent, position).addComponent<Text>();
        t.setText(text);
        return t;
    }
    Button& button(const char* name, GameObject* parent, glm::vec2 position = {0, 0}) {
        return at(name, parent, position).addComponent<Button>();
    }

    // gtest constructs a new fixture for each test, so each one starts with its own engine and no
    // objects carry over from another test.
    Engine engine;
};

// Six elements go in and three items come out: the caption is folded into its button, the inactive
// button is skipped and the label with empty text yields nothing. Canvas and panel both sit at the
// origin, so local positions equal canvas positions here.
TEST_F(UiLayoutTest, PlacedElementsSitAtTheirCanvasPositionInSceneOrder) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& panel = at("MainMenuPanel", &canvas);
    label("Title", &panel, "Truck Game", {640, 140});
    Button& play = button("PlayButton", &panel, {640, 360});
    label("Label", &play.gameObject(), "Play");
    Button& exit = button("ExitButton", &panel, {640, 540});
    exit.setInteractable(false);
    button("Hidden", &panel, {100, 100}).gameObject().setActive(false);
    label("Empty", &panel, "", {10, 10});

    const UiLayout layout = layoutUi(engine);
    EXPECT_TRUE(layout.groups.empty());
    // An assertion rather than an expectation, because the lines below index into the vector and
    // would read past its end if it were shorter.
    ASSERT_EQ(layout.placed.size(), 3u);
    EXPECT_EQ(layout.placed[0].kind, UiItem::Kind::Label);
    EXPECT_EQ(layout.placed[0].text, "Truck Game");
    EXPECT_EQ(layout.placed[0].position, glm::vec2(640, 140));
    // The caption child is the button's text, not a label of its own.
    EXPECT_EQ(layout.placed[1].kind, UiItem::Kind::Button);
    EXPECT_EQ(layout.placed[1].text, "Play");
    EXPECT_EQ(layout.placed[1].position, glm::vec2(640, 360));
    EXPECT_EQ(layout.placed[1].button.get(), &play);
    EXPECT_TRUE(layout.placed[1].enabled);
    // Without a caption the object's name shows; a button that is not interactable is drawn
    // but cannot be clicked.
    EXPECT_EQ(layout.placed[2].text, "ExitButton");
    EXPECT_FALSE(layout.placed[2].enabled);
    EXPECT_NE(layout.placed[1].id, layout.placed[2].id);
}

// Local positions add up from parent to child: the card at (1060, 300) with a label at (0, -60)
// gives (1060, 240), and the one at (0, 60) gives (1060, 360).
TEST_F(UiLayoutTest, ChildPositionsAddUpAndImagesFrameWhatIsInsideThem) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& card = at("Card", &canvas, {1060, 300});
    card.addComponent<Image>().setColor({1, 0, 0, 1});
    label("Name", &card, "Hauler", {0, -60});
    label("Price", &card, "Free", {0, 60});
    at("Decoration", &canvas, {5, 5}).addComponent<Image>();  // frames nothing: no box

    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 3u);
    const UiItem& box = layout.placed[0];
    EXPECT_EQ(box.kind, UiItem::Kind::Box);
    EXPECT_EQ(box.color, glm::vec4(1, 0, 0, 1));
    // first and last are indices into layout.placed and form a half-open range. The box is item 0
    // and frames items 1 and 2, so the range is 1 to 3.
    EXPECT_EQ(box.first, 1u);
    EXPECT_EQ(box.last, 3u);
    EXPECT_EQ(layout.placed[1].position, glm::vec2(1060, 240));
    EXPECT_EQ(layout.placed[2].position, glm::vec2(1060, 360));
    EXPECT_FALSE(box.centred) << "a placed card stays where it is";
}

// The counterpart of the placed card: an image on an object at the origin has no place to keep, so
// its box is marked centred. The items are the outer box, title, back button, inner box and level
// button.
TEST_F(UiLayoutTest, AScreenWidePanelsBoxIsCentred) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& settings = at("SettingPanel", &canvas);
    settings.addComponent<Image>();
    label("Title", &settings, "Settings", {640, 120});
    button("BackButton", &settings, {100, 80});
    GameObject& grid = at("Levels", &settings);
    grid.addComponent<Image>();
    button("Level1", &grid, {340, 220});

    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 5u);
    EXPECT_EQ(layout.placed[0].kind, UiItem::Kind::Box);
    EXPECT_TRUE(layout.placed[0].centred);
    // The outer range runs over the nested box and its contents too, up to the end of all five
    // items.
    EXPECT_EQ(layout.placed[0].last, 5u);
    EXPECT_EQ(layout.placed[3].kind, UiItem::Kind::Box);
    EXPECT_TRUE(layout.placed[3].centred) << "no position of its own either";
}

// An image below a button adds no item of its own. It only fills in the button's badge, so the
// count stays at one throughout.
TEST_F(UiLayoutTest, SmallImagesOnAButtonBecomeItsBadge) {
    GameObject& canvas = engine.createObject("Canvas");
    Button& level = button("Level2", &canvas, {490, 220});
    label("Label", &level.gameObject(), "2");
    at("Lock", &level.gameObject()).addComponent<Image>().setSprite("ui/lock");

    UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 1u);
    EXPECT_EQ(layout.placed[0].text, "2");
    // The badge is the last part of the sprite path: "ui/lock" gives "lock".
    EXPECT_EQ(layout.placed[0].badge, "lock");

    level.gameObject().find("Lock")->setActive(false);  // unlocked
    layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 1u);
    EXPECT_EQ(layout.placed[0].badge, "");
}

TEST_F(UiLayoutTest, SlidersCarryTheirValueRangeAndCaption) {
    GameObject& canvas = engine.createObject("Canvas");
    Slider& music = at("MusicSlider", &canvas, {640, 240}).addComponent<Slider>();
    music.setRange(0, 2);
    music.setValueWithoutNotify(1.5f);
    label("Label", &music.gameObject(), "Music");

    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 1u);
    const UiItem& item = layout.placed[0];
    EXPECT_EQ(item.kind, UiItem::Kind::Slider);
    EXPECT_EQ(item.text, "Music");
    EXPECT_EQ(item.slider.get(), &music);
    // The value is passed on as it stands, not as a fraction of the range: 1.5 in 0 to 2 stays 1.5
    // and does not become 0.75. Exact comparison works because these numbers have exact binary
    // forms.
    EXPECT_EQ(item.value, 1.5f);
    EXPECT_EQ(item.minValue, 0.0f);
    EXPECT_EQ(item.maxValue, 2.0f);
}

TEST_F(UiLayoutTest, HoldButtonsGoWithTheControlOnTheirObject) {
    GameObject& canvas = engine.createObject("Canvas");
    // A pedal: hold buttons alone make a button with the caption of its label.
    GameObject& gas = at("Gas", &canvas, {1180, 620});
    HoldButton& drive = gas.addComponent<HoldButton>();
    HoldButton& drag = gas.addComponent<HoldButton>();
    // A disabled hold button is left out of the item, so two of the three are expected below, in
    // the order they were added.
    gas.addComponent<HoldButton>().setEnabled(false);
    label("Label", &gas, "GAS");
    // A wheel: a slider that is also held, so letting go can be told.
    Slider& wheel = at("Wheel", &canvas, {160, 620}).addComponent<Slider>();
    HoldButton& wheelHold = wheel.gameObject().addComponent<HoldButton>();
    // A button with a hold button: both on one item.
    Button& horn = button("Horn", &canvas, {640, 620});
    // In the first test a button like this came out as not enabled. Here the hold button added
    // next is what makes the difference.
    horn.setInteractable(false);
    horn.gameObject().addComponent<HoldButton>();

    UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 3u);
    const UiItem& pedal = layout.placed[0];
    EXPECT_EQ(pedal.kind, UiItem::Kind::Button);
    EXPECT_EQ(pedal.text, "GAS");
    EXPECT_EQ(pedal.button.get(), nullptr);
    ASSERT_EQ(pedal.holds.size(), 2u);
    EXPECT_EQ(pedal.holds[0].get(), &drive);
    EXPECT_EQ(pedal.holds[1].get(), &drag);
    EXPECT_TRUE(pedal.enabled);
    EXPECT_FALSE(pedal.held);
    EXPECT_EQ(layout.placed[1].kind, UiItem::Kind::Slider);
    ASSERT_EQ(layout.placed[1].holds.size(), 1u);
    EXPECT_EQ(layout.placed[1].holds[0].get(), &wheelHold);
    // The hold button keeps a button usable that cannot be clicked.
    EXPECT_EQ(layout.placed[2].button.get(), &horn);
    EXPECT_TRUE(layout.placed[2].enabled);

    // The press goes to the second hold button while the first is switched off, so the item must
    // combine them: it is held if one of them is down, and one that is still interactable keeps it
    // enabled.
    ASSERT_TRUE(drag.pointerDown());
    drive.setInteractable(false);
    // This replaces the vector that pedal refers into, so pedal must not be used from here on. The
    // checks below index the new layout instead.
    layout = layoutUi(engine);
    EXPECT_TRUE(layout.placed[0].held);
    EXPECT_TRUE(layout.placed[0].enabled) << "a held pedal can still be let go";
    drag.pointerUp();
    // Now neither hold button is interactable and none is down, which is what it takes for the
    // pedal to come out as not enabled.
    drag.setInteractable(false);
    layout = layoutUi(engine);
    EXPECT_FALSE(layout.placed[0].held);
    EXPECT_FALSE(layout.placed[0].enabled);
}

TEST_F(UiLayoutTest, AnElementsScaleSaysHowBigItIsDrawn) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& pedals = at("Pedals", &canvas, {1100, 600});
    pedals.transform().setLocalScale({2, 1, 1});
    Button& gas = button("Gas", &pedals, {40, 20});
    gas.gameObject().transform().setLocalScale({1, 2.5f, 1});
    // The x scale of 0 is raised to the lower limit of 0.25. The y scale of -20 loses its sign and
    // is then cut to the upper limit of 8.
    button("Flat", &canvas, {10, 10}).gameObject().transform().setLocalScale({0, -20, 1});
    button("Plain", &canvas, {20, 20});

    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 3u);
    // Scales multiply down the hierarchy, and also spread the parent's children.
    EXPECT_EQ(layout.placed[0].scale, glm::vec2(2, 2.5f));
    // The parent's scale stretches the child's offset before it is added: 1100 + 2 * 40 = 1180
    // across and 600 + 1 * 20 = 620 down. The child's own scale of 2.5 does not move it.
    EXPECT_EQ(layout.placed[0].position, glm::vec2(1180, 620));
    // A degenerate or mirrored scale still leaves a button that can be seen and hit.
    EXPECT_EQ(layout.placed[1].scale, glm::vec2(0.25f, 8));
    EXPECT_EQ(layout.placed[2].scale, glm::vec2(1, 1));

    // A label's scale is its text size (a title).
    label("Title", &canvas, "Level Complete", {640, 200})
        .gameObject()
        .transform()
        .setLocalScale({1.6f, 1.6f, 1});
    const UiLayout titled = layoutUi(engine);
    // The title was added to the canvas after the three buttons, so it comes last, at index 3.
    ASSERT_EQ(titled.placed.size(), 4u);
    EXPECT_EQ(titled.placed[3].kind, UiItem::Kind::Label);
    EXPECT_EQ(titled.placed[3].scale, glm::vec2(1.6f, 1.6f));
}

// With nothing placed, each canvas child that has something to show becomes a group titled with
// its object name. The panel flag follows the Panel component. The childless object and the
// inactive panel give no group.
TEST_F(UiLayoutTest, UnplacedElementsFlowIntoOneGroupPerCanvasChild) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& controls = at("ControlBtns", &canvas);
    button("Pause", &controls);
    button("Horn", &controls);
    GameObject& timer = at("TimerPanel", &canvas);
    label("LevelTime", &timer, "03:20");
    GameObject& pause = at("PausePanel", &canvas);
    pause.addComponent<Panel>();
    button("Resume", &pause);
    GameObject& fail = at("LevelFailPanel", &canvas);
    fail.addComponent<Panel>();
    button("Restart", &fail);
    // Switching off the panel object is enough to drop the button below it as well.
    fail.setActive(false);
    at("Empty", &canvas);

    UiLayout layout = layoutUi(engine);
    EXPECT_TRUE(layout.placed.empty());
    ASSERT_EQ(layout.groups.size(), 3u);
    EXPECT_EQ(layout.groups[0].title, "ControlBtns");
    EXPECT_FALSE(layout.groups[0].panel);
    ASSERT_EQ(layout.groups[0].items.size(), 2u);
    EXPECT_EQ(layout.groups[0].items[0].text, "Pause");
    EXPECT_EQ(layout.groups[0].items[1].text, "Horn");
    EXPECT_EQ(layout.groups[1].title, "TimerPanel");
    EXPECT_EQ(layout.groups[1].items[0].text, "03:20");
    EXPECT_EQ(layout.groups[2].title, "PausePanel");
    EXPECT_TRUE(layout.groups[2].panel);

    // Swapping which panel is active keeps the count at three. The first two groups stay, and the
    // third place goes to the panel that is now shown.
    fail.setActive(true);
    pause.setActive(false);
    layout = layoutUi(engine);
    ASSERT_EQ(layout.groups.size(), 3u);
    EXPECT_EQ(layout.groups[2].title, "LevelFailPanel");
}

// An element on the root itself belongs to no child, so it gets a group titled after the root,
// ahead of the groups of the children.
TEST_F(UiLayoutTest, ARootsOwnElementsGetAGroupBesideItsChildren) {
    GameObject& hud = engine.createObject("Hud");
    hud.addComponent<Text>().setText("Speed 0");
    GameObject& bar = at("Bar", &hud);
    button("Go", &bar);
    engine.createObject("World");  // a root without elements adds nothing

    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.groups.size(), 2u);
    EXPECT_EQ(layout.groups[0].title, "Hud");
    EXPECT_EQ(layout.groups[0].items[0].text, "Speed 0");
    EXPECT_EQ(layout.groups[1].title, "Bar");
    EXPECT_EQ(layout.groups[1].items[0].text, "Go");
}

// An overlay that draws a panel of the UI in its own place: the UI leaves out that panel and
// everything below it, and nothing else.
TEST_F(UiLayoutTest, ObjectsLeftOutAreNotLaidOutWithWhatIsBelowThem) {
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& loading = at("LoadingAds", &canvas, {640, 360});
    label("Text", &loading, "Loading ad...");
    label("Title", &canvas, "Truck Game", {640, 140});

    // Both labels count at first: the one in the panel has no offset but inherits the panel's
    // place at (640, 360).
    EXPECT_EQ(layoutUi(engine).placed.size(), 2u);
    // The object to leave out is named by reference and stays active in the scene; only this
    // layout skips it.
    const UiLayout layout = layoutUi(engine, {Ref<GameObject>(&loading)});
    ASSERT_EQ(layout.placed.size(), 1u);
    EXPECT_EQ(layout.placed[0].text, "Truck Game");
}

// Here the component is disabled while its object stays active, unlike the tests that use
// setActive. Either one keeps the element out of the layout.
TEST_F(UiLayoutTest, DisabledElementsAreNotDrawn) {
    GameObject& canvas = engine.createObject("Canvas");
    label("Shown", &canvas, "yes", {1, 1});
    label("Off", &canvas, "no", {2, 2}).setEnabled(false);
    button("OffButton", &canvas, {3, 3}).setEnabled(false);
    const UiLayout layout = layoutUi(engine);
    ASSERT_EQ(layout.placed.size(), 1u);
    EXPECT_EQ(layout.placed[0].text, "yes");
}

}  // namespace
}  // namespace eng

// The menu scene's start, its per-frame steps and the navigation and settings operations,
// on the real "MainMenu" scene.

#include "menu_scene.h"

#include "platform/vehicle/mobile_controller_mode.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Checks the state after load() and before any press. The panel and ad lists are compared whole,
// so an extra visible panel or a second request fails as well.
TEST(MainMenuStart, SceneStartsOnTheMainMenuWithTheBannerRequested) {
    MenuScene s;
    s.load();
    EXPECT_EQ(s.visiblePanels(), Strings{"mainMenuPanel"});
    EXPECT_FALSE(s.menu().PopUpEnough->activeSelf());
    EXPECT_FALSE(s.menu().PopUpSuccess->activeSelf());
    EXPECT_EQ(s.ads, Strings{"ShowAdmobBanner"});
    EXPECT_TRUE(s.menu().Music->isPlaying());
    EXPECT_EQ(s.engine.timeScale(), 1.0f);
    EXPECT_EQ(s.engine.targetFrameRate(), 0);
    // The showroom display runs once at the start, with its click sound.
    EXPECT_EQ(s.taps(), 1);
    EXPECT_EQ(s.coinLabel(), "  0");
}

// The statics and engine settings are given leftover values before loading, as if the player were
// coming back from a game. Truck and level return to 1 and time scale and frame rate to their
// start values, while mode 2 must survive.
TEST(MainMenuStart, StartResetsTruckAndLevelAndKeepsTheMode) {
    MenuScene s;
    MainMenu::mode = 2;
    MainMenu::carNumber = 3;
    MainMenu::levelNo = 7;
    s.engine.setTimeScale(0.2f);
    s.engine.setTargetFrameRate(30);
    s.load();
    EXPECT_EQ(MainMenu::carNumber, 1);
    EXPECT_EQ(MainMenu::levelNo, 1);
    EXPECT_EQ(MainMenu::mode, 2);
    // The level number is also held in HandOver, and the start has to leave both copies at 1.
    EXPECT_EQ(HandOver::levelNo, 1);
    EXPECT_EQ(s.engine.timeScale(), 1.0f);
    EXPECT_EQ(s.engine.targetFrameRate(), 0);
}

TEST(MainMenuStart, CoinLabelIsSetWhenTheControllerIsCreated) {
    MenuScene s;
    eng::Prefs::setInt("Coin", 1500);
    eng::SceneLoadResult read = eng::readScene({"MainMenu", "scenes/main_menu.json"});
    ASSERT_TRUE(read.ok()) << read.error();
    (*read)->name = "MainMenu";
    // Adoption creates the components without running a frame, which separates the creation step
    // from the start step that load() would also have completed.
    s.engine.adoptScene(std::move(*read));
    // No frame has run: only the creation step can have written the label.
    EXPECT_EQ(s.coinLabel(), "  1500");
    // The banner is requested at creation too, whereas the click sound of the showroom display
    // belongs to the start step, so the tap count is still 0 here and 1 after load().
    EXPECT_EQ(s.ads, Strings{"ShowAdmobBanner"});
    EXPECT_EQ(s.taps(), 0);
}

// The label is refreshed by polling: writing the store does not touch it, and the next frame
// copies the new value. Code that spends or adds coins therefore sees the old text until a frame
// has run.
TEST(MainMenuFrame, CoinLabelFollowsTheStoreEveryFrame) {
    MenuScene s;
    s.load();
    EXPECT_EQ(s.coinLabel(), "  0");
    eng::Prefs::setInt("Coin", 1500);
    EXPECT_EQ(s.coinLabel(), "  0");
    s.frame();
    EXPECT_EQ(s.coinLabel(), "  1500");
}

// --- the panel state machine --------------------------------------------------------

struct Step {
    const char* op;
    const char* arg;
};

// PrintToString puts the argument in quotes, so an empty value stays visible in a failure message.
void PrintTo(const Step& c, std::ostream* os) {
    *os << c.op << " " << ::testing::PrintToString(std::string(c.arg));
}

// One path through the menu, with the state expected at its end. The panel list is the final
// state, while the ad list gathers the requests of all steps in order.
struct NavigationCase {
    const char* what;
    std::vector<Step> steps;
    Strings panels;  // visible afterwards
    Strings ads;     // requested by the steps, after the scene start's banner
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.what; }

class MenuNavigationTest : public ::testing::TestWithParam<NavigationCase> {};

// The steps go through press(), which fails for a hidden or locked button. A passing path
// therefore also shows that the next button can be reached on the panel where the previous step
// ended.
TEST_P(MenuNavigationTest, ButtonsMoveBetweenPanelsWithTheirAdRequests) {
    const NavigationCase& c = GetParam();
    MenuScene s;
    s.load();
    // Drops the banner request of the scene start, so that the expected lists hold just what the
    // steps cause.
    s.ads.clear();
    for (const Step& step : c.steps) {
        // The count is taken anew for each step, so a missing sound in one step cannot be balanced
        // by a double sound in another.
        const int tapsBefore = s.taps();
        ASSERT_TRUE(testsupport::succeeded(s.press(step.op, std::string(step.arg))))
            << step.op << " " << step.arg;
        EXPECT_EQ(s.taps(), tapsBefore + 1) << step.arg << ": one click sound";
        s.frame();
    }
    EXPECT_EQ(s.visiblePanels(), c.panels);
    EXPECT_EQ(s.ads, c.ads);
}

// The rectangle is requested on entering the setting, exit and mode panels and hidden on leaving
// them. In OutdoorBackIndoor, select shows it, Outdoor hides it and adds an interstitial, going
// back shows it again, and Indoor hides it and adds the second interstitial: six requests. After
// Level1, LevelPanel[0] is still listed because the press switches off levelSelectionPanel and
// leaves the list inside it active.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuNavigationTest,
    ::testing::Values(
        NavigationCase{"Play", {{"MainMenuSelection", "play"}}, {"CarSelecitonPanel"}, {}},
        NavigationCase{"Setting", {{"MainMenuSelection", "setting"}}, {"settingPanel"}, {"ShowAdmobRect"}},
        NavigationCase{"BackFromSetting",
                       {{"MainMenuSelection", "setting"}, {"MainMenuSelection", "backfromsetting"}},
                       {"mainMenuPanel"},
                       {"ShowAdmobRect", "HideAdmobRect"}},
        NavigationCase{"Exit", {{"MainMenuSelection", "exit"}}, {"exitPanel"}, {"ShowAdmobRect"}},
        NavigationCase{"ExitNo",
                       {{"MainMenuSelection", "exit"}, {"ExitSelection", "no"}},
                       {"mainMenuPanel"},
                       {"ShowAdmobRect", "HideAdmobRect"}},
        NavigationCase{"Select",
                       {{"MainMenuSelection", "play"}, {"truckSelection", "select"}},
                       {"ModeSelectionPanel"},
                       {"ShowAdmobRect"}},
        NavigationCase{"BackFromTruck",
                       {{"MainMenuSelection", "play"}, {"truckSelection", "backfromtruck"}},
                       {"mainMenuPanel"},
                       {}},
        NavigationCase{"BackFromModeSelection",
                       {{"MainMenuSelection", "play"},
                        {"truckSelection", "select"},
                        {"MainMenuSelection", "backfrommodeselection"}},
                       {"CarSelecitonPanel"},
                       {"ShowAdmobRect", "HideAdmobRect"}},
        NavigationCase{
            "Outdoor",
            {{"MainMenuSelection", "play"}, {"truckSelection", "select"}, {"Modeselection", "Outdoor"}},
            {"levelSelectionPanel", "LevelPanel[0]"},
            {"ShowAdmobRect", "HideAdmobRect", "ShowAdmobInterstitial"}},
        NavigationCase{
            "Indoor",
            {{"MainMenuSelection", "play"}, {"truckSelection", "select"}, {"Modeselection", "Indoor"}},
            {"levelSelectionPanel", "LevelPanel[1]"},
            {"ShowAdmobRect", "HideAdmobRect", "ShowAdmobInterstitial"}},
        NavigationCase{"BackFromLevel",
                       {{"MainMenuSelection", "play"},
                        {"truckSelection", "select"},
                        {"Modeselection", "Indoor"},
                        {"MainMenuSelection", "backfromlevel"}},
                       {"ModeSelectionPanel"},
                       {"ShowAdmobRect", "HideAdmobRect", "ShowAdmobInterstitial", "ShowAdmobRect"}},
        NavigationCase{"OutdoorBackIndoor",
                       {{"MainMenuSelection", "play"},
                        {"truckSelection", "select"},
                        {"Modeselection", "Outdoor"},
                        {"MainMenuSelection", "backfromlevel"},
                        {"Modeselection", "Indoor"}},
                       {"levelSelectionPanel", "LevelPanel[1]"},
                       {"ShowAdmobRect", "HideAdmobRect", "ShowAdmobInterstitial", "ShowAdmobRect",
                        "HideAdmobRect", "ShowAdmobInterstitial"}},
        NavigationCase{"Level1",
                       {{"MainMenuSelection", "play"},
                        {"truckSelection", "select"},
                        {"Modeselection", "Outdoor"},
                        {"LevelsSelection", "Level1"}},
                       {"loadingPanel", "LevelPanel[0]"},
                       {"ShowAdmobRect", "HideAdmobRect", "ShowAdmobInterstitial", "ShowAdmobInterstitial",
                        "ShowAdmobRect"}}),
    [](const auto& param) { return std::string(param.param.what); });

// Both lists are switched on by hand, a state the buttons do not produce, to show that going back
// hides the two without looking at the mode.
TEST(MenuNavigation, BackFromLevelHidesBothListsWhicheverWasShowing) {
    MenuScene s;
    s.load();
    s.menu().LevelPanel[0]->setActive(true);
    s.menu().LevelPanel[1]->setActive(true);
    s.menu().levelSelectionPanel->setActive(true);
    s.call("MainMenuSelection", "backfromlevel");
    // mainMenuPanel is still listed because the test never left it through a button, and this
    // operation does not switch it off.
    EXPECT_EQ(s.visiblePanels(), (Strings{"mainMenuPanel", "ModeSelectionPanel"}));
}

// --- values that match no literal -----------------------------------------------------

struct Ignored {
    const char* op;
    const char* arg;
};

// The quotes matter here: they make the empty value and the trailing space of "play " readable in
// the output.
void PrintTo(const Ignored& c, std::ostream* os) {
    *os << c.op << " " << ::testing::PrintToString(std::string(c.arg));
}

class UnmatchedValueTest : public ::testing::TestWithParam<Ignored> {};

// Compares the menu before and after an operation given an unknown value. The click sound must be
// tied to a match, so it cannot simply be played at the top of an operation.
TEST_P(UnmatchedValueTest, DoesNothingAtAllNotEvenTheClickSound) {
    MenuScene s;
    s.load();
    // Mode 2 is set so that a value wrongly taken for Outdoor would show up as a change to 1.
    MainMenu::mode = 2;
    s.ads.clear();
    const Strings panels = s.visiblePanels();
    const int taps = s.taps();
    // The operation is called directly, because press() needs a button bound to the value and
    // these values are meant to have none.
    s.call(GetParam().op, GetParam().arg);
    s.frame();
    EXPECT_EQ(s.visiblePanels(), panels);
    EXPECT_EQ(s.taps(), taps);
    EXPECT_THAT(s.ads, IsEmpty());
    // The control choice is stored as a preference, so an empty store shows that neither Steering
    // nor Arrows was taken. It also requires that loading the menu writes no preference of its
    // own.
    EXPECT_THAT(s.runtime.prefs().all(), IsEmpty());
    EXPECT_EQ(MainMenu::mode, 2);
    EXPECT_EQ(MainMenu::levelNo, 1);
    EXPECT_EQ(s.engine.loadPending(), false);
    EXPECT_FALSE(s.engine.quitRequested());
    EXPECT_EQ(s.log->count("Steering") + s.log->count("Arrows"), 0);
}

// Matching is exact. The cases vary upper and lower case, add a space, leave the value empty, or
// use a literal of another operation, such as "select" on MainMenuSelection. Level0 and Level16
// lie just outside 1 to 15, and "Level01" and "Level 1" would slip through if the number were
// parsed instead of the whole text compared.
INSTANTIATE_TEST_SUITE_P(
    Values, UnmatchedValueTest,
    ::testing::Values(Ignored{"MainMenuSelection", "Play"}, Ignored{"MainMenuSelection", ""},
                      Ignored{"MainMenuSelection", "PLAY"}, Ignored{"MainMenuSelection", "play "},
                      Ignored{"MainMenuSelection", "steering"}, Ignored{"MainMenuSelection", "arrows"},
                      Ignored{"MainMenuSelection", "Setting"}, Ignored{"MainMenuSelection", "select"},
                      Ignored{"MainMenuSelection", "backfromtruck"}, Ignored{"ExitSelection", "Yes"},
                      Ignored{"ExitSelection", "NO"}, Ignored{"ExitSelection", ""},
                      Ignored{"truckSelection", "Select"}, Ignored{"truckSelection", ""},
                      Ignored{"Modeselection", "outdoor"}, Ignored{"Modeselection", "INDOOR"},
                      Ignored{"Modeselection", ""}, Ignored{"LevelsSelection", "level1"},
                      Ignored{"LevelsSelection", "Level0"}, Ignored{"LevelsSelection", "Level16"},
                      Ignored{"LevelsSelection", "Level01"}, Ignored{"LevelsSelection", "Level 1"},
                      Ignored{"LevelsSelection", ""}));

// --- links, controls, exit --------------------------------------------------------------

TEST(MenuLinks, EachLinkOpensItsConfiguredPageAndTheMenuStays) {
    MenuScene s;
    s.load();
    auto links = eng::AssetLibrary::instance().loadData("menu_links");
    // The asset is asserted before the loop because its data is read there through this pointer.
    ASSERT_TRUE(links);
    const std::pair<const char*, const char*> cases[] = {
        {"rateus", "storePage"}, {"more", "developerPage"}, {"policy", "privacyPolicy"}};
    // The expected address is read from the same asset the game uses, so changing a link in the
    // data needs no change here. An empty entry fails separately, since it could otherwise match
    // an empty result.
    for (auto [value, key] : cases) {
        const std::string url = links->data().at(key).get<std::string>();
        EXPECT_FALSE(url.empty()) << key;
        // The record of opened pages is kept outside the scene. Resetting it in each round lets
        // the comparison demand exactly one page per link.
        eng::Application::resetForTests();
        const int taps = s.taps();
        s.call("MainMenuSelection", value);
        EXPECT_EQ(eng::Application::openedURLs(), Strings{url}) << value << "\n" << s.logText();
        EXPECT_EQ(s.taps(), taps + 1);
        EXPECT_EQ(s.visiblePanels(), Strings{"mainMenuPanel"});
    }
}

// No frame runs between a call and its checks, so the preference and the input mode must both be
// written inside the operation. Stored 1 goes with the steering wheel and 0 with the touch screen.
TEST(MenuControls, SteeringAndArrowsStoreTheChoiceAndSwitchTheInputModeAtOnce) {
    MenuScene s;
    s.load();
    s.call("MainMenuSelection", "Steering");
    EXPECT_EQ(eng::Prefs::getInt("control"), 1);
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::SteeringWheel);
    EXPECT_EQ(s.log->count("Steering"), 1);
    // Arrows comes second so that its 0 has to replace a stored 1, and the input mode has to
    // change back.
    s.call("MainMenuSelection", "Arrows");
    EXPECT_EQ(eng::Prefs::getInt("control"), 0);
    EXPECT_EQ(MobileControllerMode::current(), MobileControllerMode::TouchScreen);
    EXPECT_EQ(s.log->count("Arrows"), 1);
}

// The exit panel is opened first, since the yes button cannot be pressed while it is hidden.
// Quitting is recorded as a request, which lets the test go on and read the tap count.
TEST(MenuExit, YesQuitsTheApplicationAfterTheClick) {
    MenuScene s;
    s.load();
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("exit"))));
    const int taps = s.taps();
    ASSERT_TRUE(testsupport::succeeded(s.press("ExitSelection", std::string("yes"))));
    EXPECT_EQ(s.taps(), taps + 1);
    EXPECT_TRUE(s.engine.quitRequested());
}

// --- back key -------------------------------------------------------------------------

TEST(MenuBackKey, OnTheMainMenuShowsTheExitPanelWithoutSoundOrAd) {
    MenuScene s;
    s.load();
    s.ads.clear();
    const int taps = s.taps();
    // The key event is only queued here; the menu reacts to it in the frame that follows.
    s.input->pressKeyForOneFrame(MainMenu::kBackKey);
    s.frame();
    EXPECT_EQ(s.visiblePanels(), Strings{"exitPanel"});
    EXPECT_EQ(s.taps(), taps);
    EXPECT_THAT(s.ads, IsEmpty());
    // "no" hides the rectangle even though none was requested on the way in.
    ASSERT_TRUE(testsupport::succeeded(s.press("ExitSelection", std::string("no"))));
    EXPECT_EQ(s.ads, Strings{"HideAdmobRect"});
    EXPECT_EQ(s.visiblePanels(), Strings{"mainMenuPanel"});
}

TEST(MenuBackKey, HoldingItActsOnce) {
    MenuScene s;
    s.load();
    // The key goes down once and stays down for five frames. The menu has to react to the press
    // and not to the held state, and the release afterwards must change nothing either.
    s.input->queueKeyDown(MainMenu::kBackKey);
    s.frame(5);
    EXPECT_EQ(s.visiblePanels(), Strings{"exitPanel"});
    s.input->queueKeyUp(MainMenu::kBackKey);
    s.frame();
    EXPECT_EQ(s.visiblePanels(), Strings{"exitPanel"});
}

class BackKeyElsewhereTest : public ::testing::TestWithParam<std::vector<Step>> {};

// Takes a snapshot after the steps and compares it after the key, so no expected panels have to be
// written down for each path.
TEST_P(BackKeyElsewhereTest, DoesNothingOnOtherPanels) {
    MenuScene s;
    s.load();
    for (const Step& step : GetParam()) {
        ASSERT_TRUE(testsupport::succeeded(s.press(step.op, std::string(step.arg))));
        s.frame();
    }
    const Strings panels = s.visiblePanels();
    s.ads.clear();
    const int taps = s.taps();
    s.input->pressKeyForOneFrame(MainMenu::kBackKey);
    // The second frame runs after the key is up again, which would also catch a reaction that
    // comes one frame late or on the release.
    s.frame(2);
    EXPECT_EQ(s.visiblePanels(), panels);
    EXPECT_EQ(s.taps(), taps);
    EXPECT_THAT(s.ads, IsEmpty());
}

// The paths end on each panel other than the main menu. The last one shows that the key does not
// close the exit panel it can open, so leaving that panel takes its yes or no button.
INSTANTIATE_TEST_SUITE_P(Panels, BackKeyElsewhereTest,
                         ::testing::Values(std::vector<Step>{{"MainMenuSelection", "setting"}},
                                           std::vector<Step>{{"MainMenuSelection", "play"}},
                                           std::vector<Step>{{"MainMenuSelection", "play"},
                                                             {"truckSelection", "select"}},
                                           std::vector<Step>{{"MainMenuSelection", "play"},
                                                             {"truckSelection", "select"},
                                                             {"Modeselection", "Outdoor"}},
                                           std::vector<Step>{{"MainMenuSelection", "play"},
                                                             {"truckSelection", "select"},
                                                             {"Modeselection", "Indoor"}},
                                           // during the 2 s loading delay
                                           std::vector<Step>{{"MainMenuSelection", "play"},
                                                             {"truckSelection", "select"},
                                                             {"Modeselection", "Indoor"},
                                                             {"LevelsSelection", "Level1"}},
                                           std::vector<Step>{{"MainMenuSelection", "exit"}}));

// --- volumes ----------------------------------------------------------------------------

TEST(MenuVolume, SlidersTakeEffectFromTheNextFrame) {
    MenuScene s;
    s.load();
    // The setting panel has to be open first, because the sliders are moved through the scene like
    // the buttons.
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("setting"))));
    s.frame();
    ASSERT_TRUE(testsupport::succeeded(s.slide("updatevolume", 0.25f)));
    ASSERT_TRUE(testsupport::succeeded(s.slide("updateAudioListner", 0.5f)));
    EXPECT_FLOAT_EQ(s.menu().Music->volume(), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
    s.frame();
    EXPECT_FLOAT_EQ(s.menu().Music->volume(), 0.25f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.5f);
}

// The listener volume is global and keeps 0.5 when the menu is gone, while the music volume
// belongs to an object of the scene. Loading the menu again sets both to 1, so the slider values
// are not carried over.
TEST(MenuVolume, ListenerVolumeOutlivesTheMenuAndBothResetWhenItIsLoadedAgain) {
    MenuScene s;
    s.load();
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("setting"))));
    s.frame();
    ASSERT_TRUE(testsupport::succeeded(s.slide("updatevolume", 0.25f)));
    ASSERT_TRUE(testsupport::succeeded(s.slide("updateAudioListner", 0.5f)));
    s.frame();
    // Loading directly avoids the level path with its two second delay. The request is carried out
    // in the next frame.
    s.engine.loadScene("GamePlay");
    s.frame();
    ASSERT_EQ(s.engine.activeScene()->name, "GamePlay");
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.5f);
    s.load();
    EXPECT_FLOAT_EQ(s.menu().Music->volume(), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
}

// --- the scene's bindings -------------------------------------------------------------

TEST(MenuSceneBindings, EveryOperationAndLiteralHasAButton) {
    MenuScene s;
    s.load();
    const std::pair<const char*, const char*> bound[] = {{"MainMenuSelection", "play"},
                                                         {"MainMenuSelection", "setting"},
                                                         {"MainMenuSelection", "backfromsetting"},
                                                         {"MainMenuSelection", "backfrommodeselection"},
                                                         {"MainMenuSelection", "backfromlevel"},
                                                         {"MainMenuSelection", "exit"},
                                                         {"MainMenuSelection", "rateus"},
                                                         {"MainMenuSelection", "more"},
                                                         {"MainMenuSelection", "policy"},
                                                         {"MainMenuSelection", "Steering"},
                                                         {"MainMenuSelection", "Arrows"},
                                                         {"ExitSelection", "yes"},
                                                         {"ExitSelection", "no"},
                                                         {"truckSelection", "select"},
                                                         {"truckSelection", "backfromtruck"},
                                                         {"Modeselection", "Outdoor"},
                                                         {"Modeselection", "Indoor"}};
    // At least one button is required for each pair, not exactly one, so the scene may bind the
    // same value on several buttons.
    for (auto [op, arg] : bound)
        EXPECT_FALSE(eng::findBoundButtons(s.engine, "MainMenu", op, std::string(arg)).empty())
            << op << " " << arg;
    // These operations take no value, so they are looked up by name alone, and a second button
    // bound to one of them would fail the test.
    for (const char* op : {"CarNumberDecrease", "CarNumberIncrease", "BuyMethod"})
        EXPECT_EQ(eng::findBoundButtons(s.engine, "MainMenu", op).size(), 1u) << op;
    // Fifteen levels in two lists make 30 buttons. Both lists use the same values because the mode
    // chosen before decides which list is shown.
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(eng::findBoundButtons(s.engine, "MainMenu", "LevelsSelection", "Level" + std::to_string(n))
                      .size(),
                  2u)
            << "Level" << n << ": one button in each mode's list";
    EXPECT_EQ(eng::findBoundSliders(s.engine, "MainMenu", "updatevolume").size(), 1u);
    EXPECT_EQ(eng::findBoundSliders(s.engine, "MainMenu", "updateAudioListner").size(), 1u);
}

}  // namespace

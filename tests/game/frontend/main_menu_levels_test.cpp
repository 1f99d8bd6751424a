// Mode and level selection and the loading sequence on the real "MainMenu" scene.

#include "menu_scene.h"

#include <gmock/gmock.h>

namespace {

using Strings = std::vector<std::string>;

// Walks from the main menu to one mode's level list through the bound buttons, with a frame after
// each press. Stored progress has to be written before this call, because the locks are opened
// during load(). An ASSERT that fails in here ends just this helper, not the test that called it.
void openLevelList(MenuScene& s, const char* mode) {
    s.load();
    for (auto [op, arg] : {std::pair{"MainMenuSelection", "play"}, std::pair{"truckSelection", "select"},
                           std::pair{"Modeselection", mode}}) {
        ASSERT_TRUE(testsupport::succeeded(s.press(op, std::string(arg)))) << arg;
        s.frame();
    }
}

struct LevelCase {
    const char* mode;
    int modeNo;
    int level;
    int levels;   // stored progress of mode 1
    int levels1;  // of mode 2
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.mode << " level " << c.level; }

class LevelSelectionTest : public ::testing::TestWithParam<LevelCase> {};

// Follows one press from the button to the new scene. The Outdoor level 3 case stores progress 3,
// which opens levels 2 and 3, so the press lands on the last open button.
TEST_P(LevelSelectionTest, LevelButtonLoadsTheLevelSceneTwoSecondsLater) {
    const LevelCase& c = GetParam();
    MenuScene s;
    eng::Prefs::setInt("levels", c.levels);
    eng::Prefs::setInt("levels1", c.levels1);
    openLevelList(s, c.mode);
    EXPECT_EQ(MainMenu::mode, c.modeNo);
    // Opening the list has already requested a rectangle and an interstitial. Clearing them leaves
    // the level press alone to account for the two requests expected below.
    s.ads.clear();
    const int taps = s.taps();
    const std::string value = "Level" + std::to_string(c.level);
    ASSERT_TRUE(testsupport::succeeded(s.press("LevelsSelection", value)));
    EXPECT_EQ(MainMenu::levelNo, c.level);
    EXPECT_EQ(s.taps(), taps + 1);
    EXPECT_TRUE(s.menu().loadingPanel->activeSelf());
    EXPECT_FALSE(s.menu().levelSelectionPanel->activeSelf());
    EXPECT_EQ(s.ads, (Strings{"ShowAdmobInterstitial", "ShowAdmobRect"}));
    // The level list is hidden, so its button cannot start a second loading sequence.
    EXPECT_TRUE(testsupport::failed(s.press("LevelsSelection", value)));

    // 1.9 s and then 0.1 s bracket the two second delay: the menu must still be active just before
    // it ends, and the scene changes in the first frame after it.
    s.seconds(1.9);
    EXPECT_EQ(s.engine.activeScene()->name, "MainMenu");
    EXPECT_TRUE(s.active("/Canvas/LoadingPanel"));
    s.seconds(0.1);
    s.frame();  // the load happens at the start of the frame after the request
    EXPECT_EQ(s.engine.activeScene()->name, "GamePlay");
    EXPECT_NE(s.engine.find("/LevelSceneStub"), nullptr);
    // Mode and level are static, so they outlive the menu's controller and still hold the choice
    // once the new scene is active.
    EXPECT_EQ(MainMenu::mode, c.modeNo);
    EXPECT_EQ(MainMenu::levelNo, c.level);
    EXPECT_EQ(s.engine.findObjectOfType<MainMenu>(true), nullptr) << "the menu's controller is gone";
}

// Progress sits on the edge in several cases: level 7 with progress 7 is the last open button. The
// Indoor case with 10 and 0 shows that level 1 needs no progress in its own mode, and 40 lies
// beyond the fifteen levels.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSelectionTest,
                         ::testing::Values(LevelCase{"Outdoor", 1, 1, 0, 0}, LevelCase{"Outdoor", 1, 3, 3, 0},
                                           LevelCase{"Indoor", 2, 7, 0, 7}, LevelCase{"Indoor", 2, 1, 10, 0},
                                           LevelCase{"Outdoor", 1, 10, 10, 0},
                                           LevelCase{"Outdoor", 1, 15, 40, 0}),
                         [](const auto& param) {
                             // Builds names such as OutdoorLevel3. Test names must be unique
                             // within the suite, so two cases may not share both mode and level.
                             return std::string(param.param.mode) + "Level" +
                                    std::to_string(param.param.level);
                         });

// Progress 3 opens levels 2 and 3, so Level4 is the first locked button. The level number stays at
// the 1 that the scene start gave it.
TEST(LevelSelection, LockedLevelsCannotBePressed) {
    MenuScene s;
    eng::Prefs::setInt("levels", 3);
    openLevelList(s, "Outdoor");
    EXPECT_TRUE(testsupport::failed(s.press("LevelsSelection", std::string("Level4"))));
    EXPECT_EQ(MainMenu::levelNo, 1);
    EXPECT_FALSE(s.menu().loadingPanel->activeSelf());
}

TEST(LevelSelection, LoadingWorksWithoutAnAdFacade) {
    MenuScene s;
    openLevelList(s, "Indoor");
    // The route is emptied after the list is open, so the level press and the delayed load run
    // with no receiver for their ad requests.
    AdRequests::setRoute({});
    ASSERT_TRUE(testsupport::succeeded(s.press("LevelsSelection", std::string("Level1"))));
    s.seconds(2.0);
    s.frame();
    EXPECT_EQ(s.engine.activeScene()->name, "GamePlay");
    EXPECT_EQ(MainMenu::mode, 2);
}

TEST(LevelSelection, ModeChoiceRequestsAnInterstitialEachTime) {
    MenuScene s;
    openLevelList(s, "Outdoor");
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("backfromlevel"))));
    s.frame();
    EXPECT_EQ(MainMenu::mode, 1) << "going back keeps the mode";
    ASSERT_TRUE(testsupport::succeeded(s.press("Modeselection", std::string("Indoor"))));
    EXPECT_EQ(MainMenu::mode, 2);
    // The requests are not cleared in this test: the first interstitial comes from the Outdoor
    // press inside openLevelList and the second from the Indoor press. Going back adds none.
    EXPECT_EQ(std::count(s.ads.begin(), s.ads.end(), "ShowAdmobInterstitial"), 2);
    EXPECT_EQ(s.visiblePanels(), (Strings{"levelSelectionPanel", "LevelPanel[1]"}));
}

// --- the lock display -------------------------------------------------------------------

struct LockCase {
    const char* what;
    int levels;
    int levels1;
    int openOutdoor;  // buttons of levels 2.. that are open
    int openIndoor;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.what; }

class LockDisplayTest : public ::testing::TestWithParam<LockCase> {};

// The arrays begin at level 2, so index k belongs to level k + 2. The number of open buttons is
// the progress minus one, held between 0 and 14: progress 10 opens indices 0 to 8, which are
// levels 2 to 10.
TEST_P(LockDisplayTest, OpensTheButtonsOfLevelsTwoToTheStoredProgress) {
    const LockCase& c = GetParam();
    MenuScene s;
    eng::Prefs::setInt("levels", c.levels);
    eng::Prefs::setInt("levels1", c.levels1);
    s.load();
    LevelLockImages& locks = s.locks();
    auto check = [&](const std::vector<eng::Ref<eng::GameObject>>& buttons,
                     const std::vector<eng::Ref<eng::GameObject>>& images, int open, const char* list) {
        // Fourteen entries cover levels 2 to 15. Both sizes are asserted first because the loop
        // indexes the images by the button count.
        ASSERT_EQ(buttons.size(), 14u);
        ASSERT_EQ(images.size(), 14u);
        for (size_t k = 0; k < buttons.size(); ++k) {
            const bool isOpen = static_cast<int>(k) < open;
            EXPECT_EQ(buttons[k]->getComponent<eng::Button>()->interactable(), isOpen)
                << list << " level " << k + 2;
            EXPECT_EQ(images[k]->activeSelf(), !isOpen) << list << " lock of level " << k + 2;
        }
    };
    check(locks.LevelButton, locks.LockImage, c.openOutdoor, "Outdoor");
    check(locks.LevelButtonTwo, locks.LockImageTwo, c.openIndoor, "Indoor");
    // Level 1 of both lists is always open.
    for (const char* list : {"OutdoorLevels", "IndoorLevels"})
        EXPECT_TRUE(s.object(std::string("/Canvas/LevelSelectionPanel/") + list + "/Level1")
                        .getComponent<eng::Button>()
                        ->interactable());
}

// Progress 0 and 1 both open nothing, since level 1 has no entry in the arrays. 15 and 16 both
// open all 14 entries, and INT32_MIN is the value from which subtracting one would overflow an
// int.
INSTANTIATE_TEST_SUITE_P(Progress, LockDisplayTest,
                         ::testing::Values(LockCase{"Fresh", 0, 0, 0, 0}, LockCase{"One", 1, 1, 0, 0},
                                           LockCase{"TwoAndZero", 2, 0, 1, 0}, LockCase{"Ten", 10, 2, 9, 1},
                                           LockCase{"PastTheLists", 40, 10, 14, 9},
                                           LockCase{"ExactlyTheLists", 15, 16, 14, 14},
                                           LockCase{"Negative", -3, INT32_MIN, 0, 0}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST(LockDisplay, ShortArraysStopAtTheirEndAndTheOtherModeIsStillOpened) {
    MenuScene s;
    eng::Prefs::setInt("levels", 12);
    eng::Prefs::setInt("levels1", 3);
    eng::SceneLoadResult read = eng::readScene({"MainMenu", "scenes/main_menu.json"});
    ASSERT_TRUE(read.ok()) << read.error();
    (*read)->name = "MainMenu";
    // Adopting the scene by hand gives access to its components before the first frame. The arrays
    // have to be changed in that gap, because the locks are opened in the frame that follows.
    s.engine.adoptScene(std::move(*read));
    LevelLockImages& locks = s.locks();
    // Progress 12 would open 11 entries, but 9 buttons and 5 images remain. Both arrays must be
    // worked through to their own end, so buttons 5 to 8 open although they have no image.
    locks.LevelButton.resize(9);  // shorter than what progress 12 would open
    locks.LockImage.resize(5);    // and the two arrays differ
    s.frame();
    for (size_t k = 0; k < 9; ++k)
        EXPECT_TRUE(locks.LevelButton[k]->getComponent<eng::Button>()->interactable());
    for (size_t k = 0; k < 5; ++k) EXPECT_FALSE(locks.LockImage[k]->activeSelf());
    // Progress 3 in the other mode opens indices 0 and 1, levels 2 and 3. Index 2 staying locked
    // shows that the count for this list was not taken from the 12.
    EXPECT_TRUE(locks.LevelButtonTwo[1]->getComponent<eng::Button>()->interactable());
    EXPECT_FALSE(locks.LevelButtonTwo[2]->getComponent<eng::Button>()->interactable());
    EXPECT_THAT(s.logText(), ::testing::Not(::testing::HasSubstr("Error")));
}

TEST(LockDisplay, ABrokenElementInOneListLeavesTheOtherListWorking) {
    MenuScene s;
    eng::Prefs::setInt("levels", 5);
    eng::Prefs::setInt("levels1", 5);
    eng::SceneLoadResult read = eng::readScene({"MainMenu", "scenes/main_menu.json"});
    ASSERT_TRUE(read.ok()) << read.error();
    (*read)->name = "MainMenu";
    s.engine.adoptScene(std::move(*read));
    LevelLockImages& locks = s.locks();
    // Index 1 is level 3. Index 0 is finished before the null entry is met, the button at index 1
    // stays locked, and the second list still opens its four entries for progress 5.
    locks.LockImage[1] = nullptr;
    s.frame();
    EXPECT_TRUE(locks.LevelButton[0]->getComponent<eng::Button>()->interactable());
    EXPECT_FALSE(locks.LevelButton[1]->getComponent<eng::Button>()->interactable()) << "that step stopped";
    for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(locks.LevelButtonTwo[k]->getComponent<eng::Button>()->interactable()) << k;
    EXPECT_THAT(s.logText(), ::testing::HasSubstr("LevelLockImages"));
}

}  // namespace

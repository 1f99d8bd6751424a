// The controls page of the settings panel: a key or controller control chosen there binds
// the action, is stored and comes back when the executable starts again with the same data
// folder; two actions on one control are named; "Reset to defaults" brings the game's own
// controls back. The game's preference keys are not touched by any of it.

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/controls_page_installer.h"
#include "game/frontend/controls_page_rows.h"
#include "game/frontend/menu_back_button.h"
#include "game/frontend/menu_navigation.h"
#include "game/state/controls_store.h"
#include "menu_scene.h"
#include "platform/platform_components.h"
#include "support/run_game.h"
#include "support/status_assertions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using eng::InputActions;
using eng::KeyCode;
using eng::PadAxis;
using eng::PadButton;
using eng::PadControl;

const std::string kPad = "030000005e0400008e02000010010000";

/// Index of an action's row on the page (the index of keyLabels and padLabels).
int rowIndex(const std::string& action) {
    const auto& rows = controlsPageRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (action == rows[i].action) return static_cast<int>(i);
    ADD_FAILURE() << "no row for " << action;
    return -1;
}

class ControlsPageTest : public ::testing::Test {
protected:
    void TearDown() override { InputActions::resetToDefaults(); }

    /// Runs `script` in the executable, headless on the main menu, in this test's data folder.
    testsupport::GameRun run(const std::string& name, const std::string& script) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file)
            << "frames 3\npress MainMenu.MainMenuSelection setting\nframes 2\npress ControlsPage.Open\n"
               "frames 2\n"
            << script;
        return testsupport::runGame("--headless --scene MainMenu --data-dir " + dir.string() +
                                    " --scenario " + file.string());
    }

    /// The rows of the game's own preference table, as text.
    std::string gamePrefs() const {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open((dir / eng::PreferencesStore::kFileName).c_str(), &db) != SQLITE_OK) return "?";
        sqlite3_exec(
            db, "SELECT * FROM prefs ORDER BY 1",
            [](void* text, int n, char** values, char**) {
                for (int i = 0; i < n; ++i)
                    *static_cast<std::string*>(text) += std::string(values[i] ? values[i] : "") + "|";
                *static_cast<std::string*>(text) += "\n";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }

    testsupport::TempDir dir{"controlspage"};
};

/// The main menu in this process, as a start of the game sets it up for the Controls page:
/// every action declared, the stored controls read from the preferences file of `dir`, and
/// the page installed into the scene.
class ControlsMenu {
public:
    explicit ControlsMenu(const fs::path& dir) : store(eng::PreferencesStore::open(dir)) {
        registerPlatformComponents();
        eng::PreferencesStore::setCurrent(store.get());
        loadControls(store->file());
        s.engine.addSystem(std::make_shared<ControlsPageInstaller>());
        s.load();
    }
    ~ControlsMenu() { eng::PreferencesStore::setCurrent(&s.runtime.prefs()); }
    ControlsMenu(const ControlsMenu&) = delete;
    ControlsMenu& operator=(const ControlsMenu&) = delete;

    void frames(int n) { s.frame(n); }
    ControlsPage* page() { return s.engine.findObjectOfType<ControlsPage>(true); }

    std::unique_ptr<eng::PreferencesStore> store;
    MenuScene s;
};

TEST_F(ControlsPageTest, AKeyChosenOnThePageIsKeptForTheNextStart) {
    const int gas = rowIndex("Gas");
    auto r = run("first", "press ControlsPage.ChooseKey Gas\nframes 1\nexpect-text ControlsPage.status "
                          "\"Press a key for Gas\"\n"
                          "key 105\nframes 2\n"
                          "expect-text ControlsPage.keyLabels[" +
                              std::to_string(gas) +
                              "] I\n"
                              "expect-text ControlsPage.status \"Gas: I\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string prefsAfterFirst = gamePrefs();
    r = run("second", "expect-text ControlsPage.keyLabels[" + std::to_string(gas) +
                          "] I\n"
                          "expect-text ControlsPage.keyLabels[" +
                          std::to_string(rowIndex("Brake")) + "] \"Down arrow, S\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(gamePrefs(), prefsAfterFirst);
}

TEST_F(ControlsPageTest, TwoActionsOnOneKeyAreNamed) {
    const auto r =
        run("conflict", "press ControlsPage.ChooseKey Brake\nframes 1\nkey 119\nframes 2\n"
                        "expect-text ControlsPage.status \"Conflict: Gas and Brake both use W\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(ControlsPageTest, ResetBringsBackTheDefaultsAndKeepsThem) {
    const std::string horn = std::to_string(rowIndex("Horn"));
    auto r = run("rebind", "press ControlsPage.ChooseKey Horn\nframes 1\nkey 106\nframes 2\n"
                           "expect-text ControlsPage.keyLabels[" +
                               horn +
                               "] J\n"
                               "press ControlsPage.ResetDefaults\nframes 1\n"
                               "expect-text ControlsPage.keyLabels[" +
                               horn +
                               "] H\n"
                               "expect-text ControlsPage.status \"Default controls restored\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = run("after", "expect-text ControlsPage.keyLabels[" + horn + "] H\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// In process: a controller's control chosen on the page binds that controller only, and
// while the page waits for a key the menu keys do not move the mark.
TEST_F(ControlsPageTest, AControllerControlIsBoundForThatControllerAndTheMenusWait) {
    {
        ControlsMenu menu(dir);
        auto& engine = menu.s.engine;
        auto& input = *menu.s.input;
        menu.frames(2);
        ASSERT_TRUE(testsupport::succeeded(
            eng::pressBoundButton(engine, "MainMenu", "MainMenuSelection", "setting")));
        menu.frames(1);
        ASSERT_TRUE(testsupport::succeeded(eng::pressBoundButton(engine, "ControlsPage", "Open")));
        menu.frames(1);
        ASSERT_TRUE(testsupport::succeeded(
            eng::pressBoundButton(engine, "ControlsPage", ControlsPage::kChoosePad, "Horn")));
        EXPECT_TRUE(ControlsPage::takesInput());
        input.queuePadAxis(kPad, PadAxis::LeftTrigger, 0.1f);  // inside the dead zone: not a choice
        menu.frames(1);
        EXPECT_TRUE(ControlsPage::takesInput());
        input.queuePadButton(kPad, PadButton::Y, true);
        menu.frames(1);
        input.queuePadButton(kPad, PadButton::Y, false);
        EXPECT_EQ(InputActions::pad("Horn", kPad), PadControl::button(PadButton::Y));
        EXPECT_EQ(InputActions::pad("Horn", "another"), PadControl::button(PadButton::A));
        const auto* page = menu.page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->statusText(), "Horn: Y");

        // The menus leave the keys alone while a key is wanted; the arrow becomes the binding.
        ASSERT_TRUE(testsupport::succeeded(
            eng::pressBoundButton(engine, "ControlsPage", ControlsPage::kChooseKey, "Pause")));
        eng::UiFocus::set(nullptr);
        input.pressKeyForOneFrame(KeyCode::DownArrow);
        menu.frames(1);
        MenuNavigation().betweenFrames(engine, false);
        EXPECT_EQ(eng::UiFocus::get(), nullptr);
        EXPECT_EQ(InputActions::keys("Pause"), std::vector<int>{KeyCode::DownArrow});
        menu.frames(2);
        EXPECT_FALSE(ControlsPage::takesInput());
    }
    // Stored for the next run, for that controller.
    InputActions::resetToDefaults();
    auto again = eng::PreferencesStore::open(dir);
    loadControls(again->file());
    EXPECT_EQ(InputActions::pad("Horn", kPad), PadControl::button(PadButton::Y));
    EXPECT_EQ(InputActions::keys("Pause"), std::vector<int>{KeyCode::DownArrow});
}

// The menus' Back key (and the controller's B) clicks the screen's Back button: from the
// controls page back to the settings panel, and from there back to the main menu.
TEST_F(ControlsPageTest, TheBackKeyLeavesThePageAndThenTheSettings) {
    ControlsMenu menu(dir);
    auto& engine = menu.s.engine;
    MenuNavigation navigation;
    auto frame = [&] {
        menu.frames(1);
        navigation.betweenFrames(engine, false);
    };
    for (int i = 0; i < 2; ++i) frame();
    ASSERT_TRUE(
        testsupport::succeeded(eng::pressBoundButton(engine, "MainMenu", "MainMenuSelection", "setting")));
    frame();
    ASSERT_TRUE(testsupport::succeeded(eng::pressBoundButton(engine, "ControlsPage", "Open")));
    frame();
    const auto* page = menu.page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject().activeInHierarchy());
    menu.s.input->pressKeyForOneFrame(KeyCode::Backspace);
    frame();
    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    EXPECT_TRUE(menu.s.menu().settingPanel->activeInHierarchy());

    menu.s.input->pressKeyForOneFrame(KeyCode::Backspace);
    frame();
    EXPECT_FALSE(menu.s.menu().settingPanel->activeInHierarchy());
    EXPECT_TRUE(menu.s.menu().mainMenuPanel->activeInHierarchy());
}

// A button is the screen's Back button by the marker it carries, not by its name.
TEST_F(ControlsPageTest, TheBackKeyClicksNoButtonWithoutTheMarker) {
    ControlsMenu menu(dir);
    auto& engine = menu.s.engine;
    menu.frames(2);
    ASSERT_TRUE(
        testsupport::succeeded(eng::pressBoundButton(engine, "MainMenu", "MainMenuSelection", "setting")));
    menu.frames(1);
    eng::GameObject& settings = *menu.s.menu().settingPanel;
    for (eng::GameObject* child : settings.children())
        if (auto* marker = child->getComponent<MenuBackButton>()) engine.destroy(*marker);
    menu.frames(1);
    menu.s.input->pressKeyForOneFrame(KeyCode::Backspace);
    menu.frames(1);
    MenuNavigation().betweenFrames(engine, false);
    menu.frames(1);
    EXPECT_TRUE(settings.activeInHierarchy());
}

}  // namespace

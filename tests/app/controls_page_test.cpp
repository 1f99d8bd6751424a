// The controls page of the settings panel: a key or controller control chosen there binds
// the action, is stored and comes back when the executable starts again with the same data
// folder; two actions on one control are named; "Reset to defaults" brings the game's own
// controls back. The game's preference keys are not touched by any of it.

#include "app/game_app.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_layout.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/menu_navigation.h"
#include "support/run_game.h"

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
    void SetUp() override {
        char tmpl[] = "/tmp/truckgame-controlspage-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        InputActions::resetToDefaults();
        fs::remove_all(dir);
    }

    /// Options of a game run in this process, headless on the main menu, in this test's data folder.
    app::RunOptions inProcessMenu() const {
        app::RunOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = "MainMenu";
        return options;
    }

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

    fs::path dir;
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
    const app::RunOptions options = inProcessMenu();
    {
        app::GameApp game(options);
        auto& engine = game.engine();
        auto& input = *engine.system<eng::InputSystem>();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) engine.step(game.frameSeconds());
        };
        frames(3);
        ASSERT_EQ(eng::pressBoundButton(engine, "MainMenu", "MainMenuSelection", "setting"), "");
        frames(1);
        ASSERT_EQ(eng::pressBoundButton(engine, "ControlsPage", "Open"), "");
        frames(1);
        ASSERT_EQ(eng::pressBoundButton(engine, "ControlsPage", ControlsPage::kChoosePad, "Horn"), "");
        EXPECT_TRUE(ControlsPage::takesInput());
        input.queuePadAxis(kPad, PadAxis::LeftTrigger, 0.1f);  // inside the dead zone: not a choice
        frames(1);
        EXPECT_TRUE(ControlsPage::takesInput());
        input.queuePadButton(kPad, PadButton::Y, true);
        frames(1);
        input.queuePadButton(kPad, PadButton::Y, false);
        EXPECT_EQ(InputActions::pad("Horn", kPad), PadControl::button(PadButton::Y));
        EXPECT_EQ(InputActions::pad("Horn", "another"), PadControl::button(PadButton::A));
        const auto* page = engine.findObjectOfType<ControlsPage>(true);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->statusText(), "Horn: Y");

        // The menus leave the keys alone while a key is wanted; the arrow becomes the binding.
        ASSERT_EQ(eng::pressBoundButton(engine, "ControlsPage", ControlsPage::kChooseKey, "Pause"), "");
        eng::UiFocus::set(nullptr);
        input.pressKeyForOneFrame(KeyCode::DownArrow);
        frames(1);
        MenuNavigation().betweenFrames(engine, false);
        EXPECT_EQ(eng::UiFocus::get(), nullptr);
        EXPECT_EQ(InputActions::keys("Pause"), std::vector<int>{KeyCode::DownArrow});
        frames(2);
        EXPECT_FALSE(ControlsPage::takesInput());
    }
    // Stored for the next run, for that controller.
    InputActions::resetToDefaults();
    app::GameApp again(options);
    EXPECT_EQ(InputActions::pad("Horn", kPad), PadControl::button(PadButton::Y));
    EXPECT_EQ(InputActions::keys("Pause"), std::vector<int>{KeyCode::DownArrow});
}

// The menus' Back key (and the controller's B) clicks the screen's Back button: from the
// controls page back to the settings panel.
TEST_F(ControlsPageTest, TheBackKeyLeavesThePage) {
    const app::RunOptions options = inProcessMenu();
    app::GameApp game(options);
    auto& engine = game.engine();
    auto& input = *engine.system<eng::InputSystem>();
    MenuNavigation navigation;
    auto frame = [&] {
        engine.step(game.frameSeconds());
        navigation.betweenFrames(engine, false);
    };
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(eng::pressBoundButton(engine, "MainMenu", "MainMenuSelection", "setting"), "");
    frame();
    ASSERT_EQ(eng::pressBoundButton(engine, "ControlsPage", "Open"), "");
    frame();
    const auto* page = engine.findObjectOfType<ControlsPage>(true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject().activeInHierarchy());
    input.pressKeyForOneFrame(KeyCode::Backspace);
    frame();
    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    EXPECT_TRUE(engine.findObjectOfType<ControlsPage>(true)
                    ->gameObject()
                    .parent()
                    ->find("SettingPanel")
                    ->activeInHierarchy());
}

TEST(ControlsPageNames, KeysAndControlsReadAsThePlayerKnowsThem) {
    struct Case {
        int key;
        const char* name;
    };
    const Case keys[] = {{'w', "W"},
                         {KeyCode::UpArrow, "Up arrow"},
                         {KeyCode::Escape, "Escape"},
                         {KeyCode::Space, "Space"},
                         {'5', "5"},
                         {KeyCode::LeftShift, "Left Shift"},
                         {400, "Key 400"}};
    for (const Case& c : keys) EXPECT_EQ(keyDisplayName(c.key), c.name) << c.key;
    EXPECT_EQ(padDisplayName(PadControl::axisNegative(PadAxis::LeftX)), "Left stick left");
    EXPECT_EQ(padDisplayName(PadControl::axisPositive(PadAxis::RightTrigger)), "Right trigger");
    EXPECT_EQ(padDisplayName(PadControl::button(PadButton::DpadUp)), "D-pad up");
    EXPECT_EQ(padDisplayName(PadControl{}), "none");
}

// Every action the game declares is on the page, once.
TEST(ControlsPageRows, ListEveryDeclaredAction) {
    app::RunOptions options;
    options.headless = true;
    options.fresh = true;
    char tmpl[] = "/tmp/truckgame-controlsrows-XXXXXX";
    const fs::path d = mkdtemp(tmpl);
    options.dataDir = d.string();
    {
        app::GameApp game(options);
        std::vector<std::string> listed;
        for (const auto& r : controlsPageRows()) listed.push_back(r.action);
        auto declared = InputActions::actions();
        std::sort(listed.begin(), listed.end());
        std::sort(declared.begin(), declared.end());
        EXPECT_EQ(listed, declared);
    }
    fs::remove_all(d);
}

}  // namespace

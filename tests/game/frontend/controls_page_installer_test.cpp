// Where the Controls page goes: beside the panel the menu names as its settings panel, found
// through the menu's own field, never by an object's name; a menu without one is an error.

#include "engine/core/log.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/controls_page_installer.h"
#include "menu_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Collects the lines logged at error level.
class ErrorLines final : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    bool accepts(eng::LogLevel level) const override { return level == eng::LogLevel::Error; }
    std::vector<std::string> lines;
};

class ControlsPageInstallerTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so the destructor must take the sink out again or it
    // would go on collecting during later tests.
    ControlsPageInstallerTest() { eng::Log::addSink(errors); }
    ~ControlsPageInstallerTest() override { eng::Log::removeSink(errors); }

    /// A scene built in code with one menu object, as a scene file would have it.
    eng::Scene sceneWithMenu() {
        eng::Scene scene;
        scene.name = "Menu";
        scene.path = "scenes/menu.json";
        auto controller = std::make_shared<eng::GameObject>("MenuController");
        // This points into an object owned by the scene's roots, so it is valid only while the
        // returned scene, or another owner of that object, is alive.
        menu = &controller->addComponent<MainMenu>();
        scene.roots.push_back(controller);
        return scene;
    }

    std::shared_ptr<ErrorLines> errors = std::make_shared<ErrorLines>();
    MenuScene s;
    MainMenu* menu = nullptr;
};

TEST_F(ControlsPageInstallerTest, ThePageGoesBesideTheMenusSettingsPanel) {
    // The installer acts when a scene is loaded, so it has to be added before load().
    s.engine.addSystem(std::make_shared<ControlsPageInstaller>());
    s.load();
    // The argument includes inactive objects: the page starts hidden and a search of active ones
    // would miss it.
    const auto* page = s.engine.findObjectOfType<ControlsPage>(true);
    ASSERT_NE(page, nullptr);
    eng::GameObject& settings = *s.menu().settingPanel;
    EXPECT_EQ(page->gameObject().parent(), settings.parent());
    EXPECT_FALSE(page->gameObject().activeSelf());
    // The same press is tried twice: it must fail while the settings panel is hidden and succeed
    // once the menu has opened that panel and a frame has run.
    EXPECT_TRUE(testsupport::failed(eng::pressBoundButton(s.engine, ControlsPage::kTypeName, "Open")))
        << "the page's button is on the settings panel, hidden with it";
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("setting"))));
    s.frame();
    EXPECT_TRUE(testsupport::succeeded(eng::pressBoundButton(s.engine, ControlsPage::kTypeName, "Open")));
    // The first line is read only when the expectation fails, and then the list is not empty.
    EXPECT_TRUE(errors->lines.empty()) << errors->lines.front();
}

TEST_F(ControlsPageInstallerTest, AMenuWithoutASettingsPanelIsAnError) {
    eng::Scene scene = sceneWithMenu();
    // The installer is called directly on a scene that no engine has loaded, with settingPanel
    // still null. The message must name the scene's path and the object that holds the unset
    // field.
    ControlsPageInstaller().sceneLoaded(scene);
    ASSERT_EQ(errors->lines.size(), 1u);
    EXPECT_EQ(errors->lines[0],
              "scenes/menu.json: /MenuController: MainMenu.settingPanel is not set: the Controls page has no "
              "settings panel to open from");
}

TEST_F(ControlsPageInstallerTest, ASettingsPanelOffTheCanvasIsAnError) {
    eng::Scene scene = sceneWithMenu();
    auto panel = std::make_shared<eng::GameObject>("Settings");
    // The panel is a root with no canvas above it. The roots also keep it alive, since
    // settingPanel is a raw pointer.
    scene.roots.push_back(panel);
    menu->settingPanel = panel.get();
    ControlsPageInstaller().sceneLoaded(scene);
    // Exactly one line: the field is set this time, so the complaint about a missing panel must
    // not appear as well.
    ASSERT_EQ(errors->lines.size(), 1u);
    EXPECT_EQ(
        errors->lines[0],
        "scenes/menu.json: /Settings: the settings panel is not on a canvas: the Controls page has nowhere "
        "to go");
}

}  // namespace

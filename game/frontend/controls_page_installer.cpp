/*
 * Walks each loaded scene for menus and gives each usable settings panel a page and a button to
 * open it. The panel starts inactive and holds no rows yet; the page creates its contents when the
 * button first calls Open.
 */
#include "game/frontend/controls_page_installer.h"

#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/frontend/controls_page.h"
#include "game/frontend/main_menu.h"

#include <string>
#include <vector>

namespace {

/// Every T on the scene's objects, active or not, in scene order.
template <typename T>
void collect(const eng::GameObject& object, std::vector<T*>& out) {
    // An object's own components come before those of its children, which gives scene order.
    for (T* t : object.getComponents<T>()) out.push_back(t);
    object.forEachChild([&](const eng::GameObject& child) { collect(child, out); });
}
template <typename T>
std::vector<T*> componentsIn(const eng::Scene& scene) {
    std::vector<T*> out;
    for (const auto& root : scene.roots)
        if (root) collect(*root, out);
    return out;
}

}  // namespace

void ControlsPageInstaller::sceneLoaded(eng::Scene& scene) {
    for (MainMenu* menu : componentsIn<MainMenu>(scene)) install(scene, *menu);
}

void ControlsPageInstaller::install(const eng::Scene& scene, MainMenu& menu) {
    // Log messages name the scene by its path, or by its name when the path is empty.
    const std::string& file = scene.path.empty() ? scene.name : scene.path;
    if (!menu.settingPanel) {
        eng::logError("{}: {}: MainMenu.settingPanel is not set: the Controls page has no settings panel to "
                      "open from",
                      file, menu.gameObject().path());
        return;
    }
    eng::GameObject& settings = *menu.settingPanel;
    eng::GameObject* canvas = settings.parent();
    if (!canvas) {
        eng::logError("{}: {}: the settings panel is not on a canvas: the Controls page has nowhere to go",
                      file, settings.path());
        return;
    }
    // Keeps installation to one page per settings panel, for instance when two menus share the
    // same one.
    for (const ControlsPage* page : componentsIn<ControlsPage>(scene))
        if (page->settingPanel.get() == &settings) return;
    eng::Engine& engine = eng::Engine::current();

    // Placed beside the settings panel, not inside it, because Open switches that panel off while
    // the page shows.
    eng::GameObject& panel = engine.createObject("ControlsPanel", canvas);
    panel.setActive(false);
    panel.addComponent<eng::Panel>();
    panel.addComponent<eng::Image>().setSprite("ui/panel");
    // Open and Close use this reference to swap the two panels.
    panel.addComponent<ControlsPage>().settingPanel = &settings;

    // Below the settings panel's last row of buttons, in the middle.
    eng::GameObject& open = engine.createObject("ControlsButton", &settings);
    open.transform().setLocalPosition({640.0f, 610.0f, 0.0f});
    open.addComponent<eng::Image>().setSprite("ui/button");
    open.addComponent<eng::Button>().bind(&panel, ControlsPage::kTypeName, "Open");
    engine.createObject("Label", &open).addComponent<eng::Text>().setText("Controls");
}

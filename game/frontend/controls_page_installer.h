#pragma once
// Puts the Controls page (controls_page.h) into the scenes that have a menu: the page beside
// the panel the menu (MainMenu) names as its settings panel, and on that panel a "Controls"
// button that opens the page. The scene files stay the game's; the menu is found by its
// type and the panel by the menu's own field, never by an object's name.

#include "engine/core/core.h"

class MainMenu;

/// Adds the controls page and its button to each loaded scene that has a menu, beside the
/// menu's settings panel. A menu without a settings panel, or one not on a canvas, is an
/// error on the log naming the scene and the object. Add it with `engine.addSystem(...)`.
class ControlsPageInstaller final : public eng::EngineSystem {
public:
    void sceneLoaded(eng::Scene& scene) override;

private:
    void install(const eng::Scene& scene, MainMenu& menu);
};

#pragma once
// Keyboard and controller navigation of the on-screen buttons, in the menus and on the
// level's panels: "MenuUp", "MenuDown", "MenuLeft", "MenuRight" (the arrows; the
// controller's D-pad) move to the nearest button that way, "MenuPress" (Return; the
// controller's A) clicks it, as a tap would, and "MenuBack" (Backspace; the controller's B)
// clicks the screen's Back button: the button on screen that carries a MenuBackButton
// (menu_back_button.h). The button reached is marked on screen (UiFocus). It is off while
// the player drives, where the arrows steer and A sounds the horn, and a mouse press takes
// the mark away.

#include "engine/core/core.h"

class MenuNavigation {
public:
    static constexpr const char* kUp = "MenuUp";
    static constexpr const char* kDown = "MenuDown";
    static constexpr const char* kLeft = "MenuLeft";
    static constexpr const char* kRight = "MenuRight";
    static constexpr const char* kPress = "MenuPress";
    static constexpr const char* kBack = "MenuBack";

    static void declareActions();
    /// Between frames: moves the mark or presses the marked button by what went down in the
    /// frame just run. `driving`: the player has a truck in hand (navigation rests). It also
    /// rests while the controls page waits for a key to bind.
    void betweenFrames(const eng::Engine& engine, bool driving);
};

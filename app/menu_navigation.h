#pragma once
// Keyboard and controller navigation of the on-screen buttons, in the menus and on the
// level's panels: "MenuUp", "MenuDown", "MenuLeft", "MenuRight" (the arrows; the
// controller's D-pad) move to the nearest button that way, "MenuPress" (Return; the
// controller's A) clicks it, as a tap would. The button reached is marked on screen
// (UiFocus). It is off while the player drives, where the arrows steer and A sounds the
// horn, and a mouse press takes the mark away.

#include "engine/core/core.h"

namespace app {

class MenuNavigation {
public:
    static void declareActions();
    /// Between frames: moves the mark or presses the marked button by what went down in the
    /// frame just run. `driving`: the player has a truck in hand (navigation rests).
    void betweenFrames(const eng::Engine& engine, bool driving);
};

}  // namespace app

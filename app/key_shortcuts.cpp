#include "app/key_shortcuts.h"

#include "engine/input/input.h"
#include "engine/ui/ui.h"

#include <initializer_list>

namespace app {

using eng::KeyCode;

namespace {

/// A key and the controls it presses: the first of them that is on screen and interactable.
struct KeyShortcut {
    int key;
    std::initializer_list<const char*> operations;  // of GamePlay, tried in order
};

// Resume comes first: while the pause panel shows, the Pause button may still be on
// screen behind it, and the key should take the player back to the road.
const KeyShortcut kShortcuts[] = {
    {KeyCode::H, {"HornPlay"}},
    {KeyCode::Escape, {"Resume", "Pause"}},
    {KeyCode::P, {"Resume", "Pause"}},
};

}  // namespace

void pressKeyShortcuts(const eng::Engine& engine) {
    for (const KeyShortcut& s : kShortcuts) {
        if (!eng::Input::getKeyDown(s.key)) continue;
        for (const char* operation : s.operations)
            if (eng::pressBoundButton(engine, "GamePlay", operation).empty()) break;
    }
}

}  // namespace app

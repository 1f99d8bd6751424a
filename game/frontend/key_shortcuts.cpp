#include "game/frontend/key_shortcuts.h"

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"

#include <initializer_list>

using eng::KeyCode;

namespace {

/// An action and the controls it presses: the first of them that is on screen and interactable.
struct Shortcut {
    const char* action = nullptr;
    std::initializer_list<const char*> operations;  // of the level's GamePlay, tried in order
};

// Resume comes first: while the pause panel shows, the Pause button may still be on
// screen behind it, and the key should take the player back to the road.
const Shortcut kShortcuts[] = {
    {kHornAction, {"HornPlay"}},
    {kPauseAction, {"Resume", "Pause"}},
};

}  // namespace

void declareShortcutActions() {
    using eng::ActionBinding;
    using eng::PadButton;
    using eng::PadControl;
    eng::InputActions::declare(kHornAction, ActionBinding{{KeyCode::H}, PadControl::button(PadButton::A)});
    eng::InputActions::declare(
        kPauseAction, ActionBinding{{KeyCode::Escape, KeyCode::P}, PadControl::button(PadButton::Start)});
}

void pressKeyShortcuts(const eng::Engine& engine) {
    for (const Shortcut& s : kShortcuts) {
        if (!eng::Input::actionDown(s.action)) continue;
        for (const char* operation : s.operations)
            if (eng::pressBoundButton(engine, GamePlay::kTypeName, operation)) break;
    }
}

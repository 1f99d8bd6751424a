#pragma once
// The player's actions on the UI model as a drawing layer records them while it draws a
// frame: clicks, slider moves, and the pointer going down on or letting go of hold buttons.
// Nothing acts while drawing; whoever drives the engine delivers the recorded actions
// between frames (see ui.h), so their effect on per-frame work shows from the next frame.
// Works without a window; the window's UI renderer records, the window loop delivers.

#include "engine/core/object.h"

#include <functional>
#include <vector>

namespace eng {

class Button;
class Component;
class HoldButton;
class Slider;

/// A player's action on the UI in one frame: a click on `button`, `slider` moved to `value`,
/// or the pointer going down on (`down`) or letting go of `hold`.
struct UiEvent {
    Ref<Button> button;
    Ref<Slider> slider;
    float value = 0.0f;
    Ref<HoldButton> hold;
    bool down = false;
};

/// Clicks the buttons, moves the sliders and presses or lets go the hold buttons of
/// `events` in order, skipping elements destroyed since. Returns how many were delivered.
int deliverUiEvents(const std::vector<UiEvent>& events);

/// A click, slider move or hold press as it took effect on `element` (a Button, Slider or
/// HoldButton), whoever made it: the window's UI, a key shortcut, the menu's keyboard
/// navigation or a script. Replays record these and make them again.
struct UiAction {
    enum class Kind { Click, Slide, HoldDown, HoldUp };
    Kind kind = Kind::Click;
    Component* element = nullptr;
    float value = 0.0f;  ///< the slider's new value
};
using UiActionObserver = std::function<void(const UiAction&)>;
/// Sets the one observer told of every UI action that took effect; null for none.
/// Process-wide, main thread.
void setUiActionObserver(UiActionObserver observer);
/// Tells the observer, if any, of `action` (the UI elements call it).
void notifyUiAction(const UiAction& action);

}  // namespace eng

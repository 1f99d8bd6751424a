#pragma once
// Actions of the desktop that press an on-screen control, as a tap on it would: "Horn"
// (H, controller A) the horn, "Pause" (Escape and P, controller Start) the level's Pause
// button and, while the level is paused, its Resume button. Applied between frames, after
// the frame that saw the key or button go down.

#include "engine/core/core.h"

/// The actions' names, and the declaration of their default bindings.
inline constexpr const char* kHornAction = "Horn";
inline constexpr const char* kPauseAction = "Pause";
void declareShortcutActions();

/// Presses the controls whose actions went down in the frame just run. A control that is not
/// on screen (another scene, a panel over it) is not pressed.
void pressKeyShortcuts(const eng::Engine& engine);

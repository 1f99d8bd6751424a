#pragma once
// Keys of the desktop that press an on-screen control, as a tap on it would: H the horn,
// Escape and P the level's Pause button and, while the level is paused, its Resume button.
// Applied between frames, after the frame that saw the key go down.

#include "engine/core/core.h"

namespace app {

/// Presses the controls whose keys went down in the frame just run. A control that is not
/// on screen (another scene, a panel over it) is not pressed.
void pressKeyShortcuts(const eng::Engine& engine);

}  // namespace app

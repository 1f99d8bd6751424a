#pragma once
// SDL events into the engine's InputSystem: keys by their KeyCode, the left mouse button as
// the primary pointer (touches arrive as mouse events, SDL synthesises them). Internal to
// the back ends.

#include "engine/backends/backends.h"

#include <SDL_events.h>

namespace eng {

/// Queues what `event` means for the game on `input` (none: keys and pointer are dropped)
/// and notes window requests in `out`.
/// Key repeats are passed on; the InputSystem does not count them as new presses.
void forwardToInput(const SDL_Event& event, InputSystem* input, WindowEvents& out);

}  // namespace eng

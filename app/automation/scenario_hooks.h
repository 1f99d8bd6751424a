#pragma once
// The scenario driver's hooks bound to one headless run: preferences, `touch` and `drive` on
// the player truck, the state dump, reachability, full-screen ads, and the player's input
// (keys, button presses and slider moves, refused while a full-screen ad covers the game).

#include "app/automation/scenario.h"

namespace app {

class GameApp;

/// The hooks of `game`'s run; `screenshot` and `click` are left for a window to set.
ScenarioHooks scenarioHooksFor(GameApp& game);

}  // namespace app

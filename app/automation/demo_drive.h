#pragma once
// The demo drive: what the game runs where no window can open. It plays level 1 of mode 1
// headless with the built-in driver and reports the truck's progress once a second.

#include "engine/core/core.h"
#include "engine/core/result.h"

namespace app {

class GameApp;

/// Plays level 1 of mode 1 of `game` with the built-in driver for `seconds` of game time, on
/// the console (also with --verbose) and in the log. Returns the process exit code: 0 when
/// the level was completed or the time ran out, 1 when the level cannot start or be driven,
/// or has no completion panel to watch or no player truck (logged as errors).
int runDemoDrive(GameApp& game, double seconds = 45.0);

/// Whether the level's completion panel shows: the object the `GamePlay` component's
/// `levelCompletePanel` refers to is active in hierarchy. Fails when the loaded scenes have
/// no GamePlay, or its panel refers to no live object.
[[nodiscard]] eng::Result<bool> levelCompleteShowing(eng::Engine& engine);

}  // namespace app

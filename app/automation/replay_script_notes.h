#pragma once
// A script's actions that act on the game without going through its input or its UI
// (`drive`, `touch`, `ad`): noted for the level attempt being recorded, so a replay makes
// them again before the same frame.

#include "app/automation/scenario.h"

namespace app {

class GameApp;

/// `hooks` with `drive`, `touch` and `ad` noting each action that succeeded in `game`'s
/// recording.
ScenarioHooks withReplayNotes(ScenarioHooks hooks, GameApp& game);

}  // namespace app

#pragma once
// The windowed game: opens the 1280x720 window and plays the game in it, frame by frame in
// real time. Built only into the executable (it links SDL and OpenGL); headless runs and
// tests use GameApp::runHeadless instead.

#include "app/cli/game_app.h"
#include "app/cli/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/result.h"

#include <memory>
#include <string>

namespace eng {
class GameWindow;
}

namespace app {

/// Opens the window for this run: at the size and full screen the player left it (a
/// benchmark or a script gets the default 1280x720, and a benchmark no vsync). Fails (one
/// line) when no display can be opened.
[[nodiscard]] eng::Result<std::unique_ptr<eng::GameWindow>> openGameWindow(const eng::EngineDef& game,
                                                                           const RunOptions& options);

/// Plays `game` in `window` until the game quits or the window is closed, or for
/// `options.frames` frames when given. Per frame: window events into the input system, one
/// engine step of the real time elapsed (its render phase draws the window), the screenshot
/// if one is due, present, then the player's UI clicks and slider moves and the key shortcuts
/// (PlayLoop). F11 and Alt+Enter toggle desktop full screen; the window's size and full
/// screen are kept for the next run (DesktopSettings). `--screenshot FILE`
/// writes the last of `--frames` frames, else the first frame; F12 writes it again.
/// Returns the exit code: 1 when a screenshot asked for could not be written.
int runWindowed(GameApp& game, eng::GameWindow& window, const RunOptions& options);

/// `--replay FILE` in the window: plays the recorded attempt back at its own pace in a run
/// of its own, checking its state once a second; 1, 2, 3 and C switch between the player's
/// camera, a chase view and a side view, Escape stops watching (the rest is still checked).
/// Prints the summary; returns 0 when every check held, else 1. `earlier` holds what was
/// logged before the replay's run set up its log; it is handed on to that log.
int runWindowedReplay(eng::GameWindow& window, const RunOptions& options, const eng::EngineDef& game,
                      eng::HeldLogSink& earlier);

/// `--benchmark` in the window: as the headless one, drawing and presenting every frame.
int runWindowedBenchmark(GameApp& game, eng::GameWindow& window, const RunOptions& options);

/// Runs the scenario of `options` in `window` at the fixed frame time, as the headless
/// runner would, drawing and showing each frame; the script's `screenshot FILE` writes the
/// current frame. Sound stays off and URLs are only logged, so a script acts as it does
/// headless. Returns the exit code (0 when every expectation held).
int runWindowedScenario(GameApp& game, eng::GameWindow& window, const RunOptions& options);

}  // namespace app

#pragma once
// Runs `--benchmark`: the level given by --mode and --level (1 and 1 unless given), driven
// by the built-in driver, stepped at the fixed frame time for --seconds of game time.

#include "app/automation/benchmark.h"
#include "app/cli/game_app.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

/// What a frame does around the engine step beyond the headless run: the window polls its
/// events before and presents after (its drawing happens in the step's render phase).
struct BenchmarkFrameHooks {
    std::string where = "headless";
    /// False ends the run early (the window was closed).
    std::function<bool()> beforeStep;
    std::function<void()> afterStep;
    /// The draws of the frame just presented; unset headless.
    std::function<DrawCounts()> lastDraws;
    /// Called once the level is set up, before the timed frames, without stepping the game:
    /// the window shows the level's picture until its render scale has settled, so the
    /// figures are of the scale a player's window keeps, not of the first frames at full size.
    std::function<void()> settle;
};

/// Drives the level, prints the report (and writes --json when given). Returns the exit
/// code: 1 when the level cannot be driven or the JSON cannot be written.
int runBenchmark(GameApp& game, const RunOptions& options, const BenchmarkFrameHooks& hooks = {});

}  // namespace app

#pragma once
// The window, its drawing, input and sound live in a module of their own
// (truckgame-window.so), loaded only when a window is to open: a headless run never maps
// the window, GL or sound libraries. The executable exports its symbols, so the module uses
// the executable's one copy of the engine and the game.

#include "app/cli/options.h"
#include "engine/core/engine.h"
#include "engine/core/result.h"

#include <string>

namespace app {

/// What the executable hands the module, and what it hands back.
struct WindowModuleCall {
    const RunOptions* options = nullptr;
    const eng::EngineDef* game = nullptr;
    /// Set by the module: whether a window opened, the run's exit code, else why not.
    bool opened = false;
    int exitCode = 1;
    std::string error;
};

using WindowModuleEntry = void (*)(WindowModuleCall&);

/// The module's entry point, a C name so it can be looked up.
inline constexpr const char* kWindowModuleEntry = "truckgame_window_run";
/// The module's file name: beside the executable in a build folder, in
/// <prefix>/lib/games/truckgame/ when installed (the executable is in <prefix>/games/).
inline constexpr const char* kWindowModuleFile = "truckgame-window.so";

/// Loads the module and finds its entry. Fails (one line) when this build has none or it
/// cannot be loaded (a library it needs is missing).
[[nodiscard]] eng::Result<WindowModuleEntry> loadWindowModule();

}  // namespace app

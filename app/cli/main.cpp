// The game executable: a window on the desktop, or the headless runner with --headless (and
// for scripts and benchmarks where no window opens); --demo plays the headless demo drive.
// The window is a module loaded only then (window_module.h), so a headless start maps none of
// the window, GL and sound libraries.

#include "app/automation/benchmark_run.h"
#include "app/automation/demo_drive.h"
#include "app/cli/event_listing.h"
#include "app/cli/game_app.h"
#include "app/cli/option_conflicts.h"
#include "app/cli/options.h"
#include "app/desktop/window_module.h"
#include "engine/core/guarded.h"
#include "engine/prefs/prefs.h"
#include "game/game_definition.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

namespace {

bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(variable); v && *v) return true;
    return false;
}

/// Runs one way of playing the game; an error that escapes it ends the run with its message
/// and exit status 1.
int runGuarded(const std::function<int()>& run) {
    int code = 1;
    if (const eng::Status ran = eng::statusOf([&] { code = run(); }); !ran) {
        std::cerr << "truckgame: " << ran.error() << '\n';
        return 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    if (int code = app::parseOptions(argc, argv, options); code >= 0) return code;
    if (const auto refused = app::inapplicableOptions(options); !refused.empty()) {
        for (const std::string& line : refused) std::cerr << line << '\n';
        return 2;
    }
    const eng::EngineDef game = gameDefinition();
    if (options.events)
        return app::listStoredEvents(options.dataDir.empty()
                                         ? eng::PreferencesStore::defaultDataDir(game.dataFolderName)
                                         : std::filesystem::path(options.dataDir),
                                     std::cout);

    if (options.demo) {
        options.headless = true;
        return runGuarded([&] {
            app::GameApp run(options, game);
            return app::runDemoDrive(run);
        });
    }

    if (!options.headless) {
        const eng::Result<app::WindowModuleEntry> module = app::loadWindowModule();
        std::string error = module.error();
        if (module) {
            const app::WindowModuleEntry playInWindow = *module;
            app::WindowModuleCall call;
            call.options = &options;
            call.game = &game;
            playInWindow(call);
            if (call.opened) {
                if (!call.error.empty()) std::cerr << "truckgame: " << call.error << '\n';
                return call.exitCode;
            }
            error = call.error;
        }
        // A script or a benchmark runs the same without a window (a script's screenshots
        // need one); the game itself needs a desktop, and says so in one line.
        if (options.scenario.empty() && !options.benchmark) {
            if (hasDisplay())
                std::cerr << "truckgame: no window could be opened (" << error
                          << "): the game needs a desktop, or run it with --headless\n";
            else
                std::cerr << "truckgame: no display: the game needs a desktop, or run it with --headless "
                             "(--demo plays the demo drive)\n";
            return 2;
        }
        options.headless = true;
    }
    return runGuarded([&] {
        app::GameApp run(options, game);
        if (options.benchmark) return app::runBenchmark(run, options);
        return run.runHeadless();
    });
}

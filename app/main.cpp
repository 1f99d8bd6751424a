// The game executable: a window when a display is available, else the headless runner.

#include "app/benchmark_run.h"
#include "app/game_app.h"
#include "app/options.h"
#ifdef TRUCK_HAS_WINDOW
#include "app/window_loop.h"
#include "engine/backends/backends.h"
#endif

#include <cstdlib>
#include <iostream>

namespace {

// Only chooses the wording of the fallback message in main; the window is attempted whatever this
// returns. A variable that is set but empty counts as no display.
bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(variable); v && *v) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    // A code of zero or above ends the program with that exit status; a negative one means carry
    // on with the filled options.
    if (int code = app::parseOptions(argc, argv, options); code >= 0) return code;

    if (!options.headless) {
        // Without TRUCK_HAS_WINDOW the attempt below is compiled out, and this text is the reason
        // the fallback message prints.
        std::string error = "this build has no window";
#ifdef TRUCK_HAS_WINDOW
        // A null window falls through to the headless code below. Once one is open, each path
        // returns, an exception included, so a failed windowed run is never repeated headless.
        if (auto window = app::openGameWindow(options, error)) {
            try {
                // Declared inside the window's scope, so the game is destroyed first, while the
                // window still exists.
                app::GameApp game(options);
                if (!options.scenario.empty()) return app::runWindowedScenario(game, *window, options);
                if (options.benchmark) return app::runWindowedBenchmark(game, *window, options);
                return app::runWindowed(game, *window, options);
            } catch (const std::exception& e) {
                std::cerr << "truckgame: " << e.what() << '\n';
                return 1;
            }
        }
#endif
        // A script runs the same without a window (only its screenshots need one); a player
        // gets the demo drive instead.
        options.headless = true;
        // A script or a benchmark skips this block and goes on to the headless code at the end,
        // which also serves runs that asked for headless from the start.
        if (options.scenario.empty() && !options.benchmark) {
            if (hasDisplay())
                std::cout << "No window could be opened (" << error << "): running the headless demo drive instead.\n";
            else
                std::cout << "No display available: running the headless demo drive instead.\n";
            try {
                app::GameApp game(options);
                return game.runDemoDrive();
            } catch (const std::exception& e) {
                std::cerr << "truckgame: " << e.what() << '\n';
                return 1;
            }
        }
    }
    try {
        app::GameApp game(options);
        if (options.benchmark) return app::runBenchmark(game, options);
        return game.runHeadless();
    } catch (const std::exception& e) {
        std::cerr << "truckgame: " << e.what() << '\n';
        return 1;
    }
}

// The window module's entry point: opens the window and plays the run in it. Built into
// truckgame-window.so only (see window_module.h).

#include "app/desktop/window_module.h"

#include "app/cli/game_app.h"
#include "app/desktop/window_loop.h"
#include "engine/backends/backends.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

#include <memory>

extern "C" __attribute__((visibility("default"))) void truckgame_window_run(app::WindowModuleCall& call) {
    // The window opens before the run sets up its log (the console, the log file in the data
    // folder): what the renderer and the window say while opening is kept and handed on once
    // the run's sinks are there. A window that does not open leaves the data folder alone.
    auto opening = std::make_shared<eng::HeldLogSink>();
    eng::Log::addSink(opening);
    auto opened = app::openGameWindow(*call.game, *call.options);
    eng::Log::removeSink(opening);
    if (!opened) {
        call.error = opened.error();
        return;
    }
    std::unique_ptr<eng::GameWindow>& window = *opened;
    call.opened = true;
    const app::RunOptions& options = *call.options;
    if (const eng::Status ran = eng::statusOf([&] {
            if (!options.replay.empty()) {
                call.exitCode = app::runWindowedReplay(*window, options, *call.game, *opening);
                return;
            }
            app::GameApp run(options, *call.game);
            opening->handOn();
            if (!options.scenario.empty())
                call.exitCode = app::runWindowedScenario(run, *window, options);
            else if (options.benchmark)
                call.exitCode = app::runWindowedBenchmark(run, *window, options);
            else
                call.exitCode = app::runWindowed(run, *window, options);
        });
        !ran) {
        call.error = ran.error();
        call.exitCode = 1;
    }
}

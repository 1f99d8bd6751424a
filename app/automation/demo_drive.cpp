#include "app/automation/demo_drive.h"

#include "app/automation/driving_commands.h"
#include "app/cli/game_app.h"
#include "game/level/game_play.h"
#include "platform/vehicle/vehicle_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>

namespace app {

using namespace eng;

Result<bool> levelCompleteShowing(Engine& engine) {
    const GamePlay* play = engine.findObjectOfType<GamePlay>(true);
    if (!play) return fail("no GamePlay in the loaded scenes");
    const GameObject* panel = play->levelCompletePanel.get();
    if (!panel) return fail(fmt::format("{}: levelCompletePanel refers to no live object", play->describe()));
    return panel->activeInHierarchy();
}

int runDemoDrive(GameApp& game, double seconds) {
    Engine& engine = game.engine();
    const double frame = game.frameSeconds();
    // The demo's progress is what the run shows the player: on the console (once, also with
    // --verbose) and in the log file.
    auto report = [&game](const std::string& line) {
        if (!game.options().verbose) std::cout << line << '\n';
        log(line);
    };
    // The demo opens the level scene directly, as --scene GamePlay would.
    if (auto handOver = game.setHandOver(1); !handOver) {
        logError("Demo drive: the level cannot be chosen: {}", handOver.error());
        return 1;
    }
    engine.loadScene("GamePlay");
    engine.step(frame);
    if (game.reportStartFailure()) return 1;
    // The level sets itself up in its first frames; the driver takes over after them.
    for (int i = 0; i < 5; ++i) engine.step(frame);
    if (auto driver = setBuiltInDriver(engine, true); !driver) {
        report(fmt::format("Demo drive: {}", driver.error()));
        return 1;
    }
    const long frames = std::lround(seconds / frame);
    const long perSecond = std::lround(1.0 / frame);
    for (long i = 1; i <= frames && !engine.quitRequested(); ++i) {
        engine.step(frame);
        if (i % perSecond != 0) continue;
        const auto complete = levelCompleteShowing(engine);
        if (!complete) {
            logError("Demo drive: the end of the level cannot be seen: {}", complete.error());
            return 1;
        }
        if (*complete) {
            report(fmt::format("Demo drive: level complete after {} s", i / perSecond));
            return 0;
        }
        // A failed level deactivates the truck: nothing moves to report until it restarts.
        // A level without any truck, active or not, has nothing to drive.
        GameObject* truck = findPlayerTruck(engine);
        if (!truck && !engine.findObjectOfType<VehicleController>(true)) {
            logError("Demo drive: no player truck in the loaded scenes");
            return 1;
        }
        if (truck && truck->activeInHierarchy()) {
            const glm::vec3 p = truck->transform().position();
            const auto* vc = truck->getComponent<VehicleController>();
            report(fmt::format("Demo drive: {} s, truck at ({:.0f}, {:.0f}), {:.0f} km/h", i / perSecond, p.x,
                               p.z, vc ? vc->speedKmh() : 0.0f));
        }
    }
    return 0;
}

}  // namespace app

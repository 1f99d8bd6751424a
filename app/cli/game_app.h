#pragma once
// Wires the engine, its systems, the content and the game together for one run, and
// offers the hooks the automation script driver uses.

#include "app/automation/scenario.h"
#include "app/cli/options.h"
#include "engine/core/core.h"
#include "game/game_definition.h"

#include <memory>

namespace eng {
class PreferencesStore;
}

namespace app {

class GameApp {
public:
    /// Sets up the run for `def`, the game the engine is told about (its build list and
    /// names); the start scene loads in the first frame. Raises std::runtime_error for a
    /// start scene that is neither in the build list nor a file.
    explicit GameApp(const RunOptions& options, eng::EngineDef def = gameDefinition());
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    eng::Engine& engine() { return *engine_; }
    eng::PreferencesStore& prefs() { return *prefs_; }
    double frameSeconds() const { return 1.0 / options_.fps; }

    /// Runs headless: the scenario if one was given, else `frames` frames (or until quit).
    /// Returns the process exit code.
    int runHeadless();
    /// Plays level 1 of mode 1 with the built-in driver for `seconds` of game time,
    /// logging the truck's progress once a second. What runs where no window can open.
    int runDemoDrive(double seconds = 45.0);
    /// Hooks for the scenario driver, bound to this run.
    ScenarioHooks scenarioHooks();
    /// Writes the state of the run as JSON (scene, objects, preferences, statics, time).
    std::string dumpState(const std::string& file);

    /// Why the run's first scene could not be loaded (the line the engine logged), once a
    /// frame has tried to load it; empty when it loaded or no frame has run yet.
    std::string startSceneError() const;
    /// Writes "truckgame: the run cannot start: <error>" to standard error if the first
    /// scene failed to load; true if so, and the run should end with a failure status.
    bool reportStartFailure() const;

private:
    /// Writes the three hand-over integers: the given options, `unsetValue` for the others.
    void setHandOver(int unsetValue);

    RunOptions options_;
    std::unique_ptr<eng::PreferencesStore> prefs_;
    std::unique_ptr<eng::Engine> engine_;
    std::shared_ptr<eng::LogSink> stdoutSink_;
    std::shared_ptr<eng::LogSink> fileSink_;
};

/// Registers every component type of the engine, the platform layer and the game.
void registerAllComponents();

}  // namespace app

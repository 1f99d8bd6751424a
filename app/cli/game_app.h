#pragma once
// Wires the engine, its systems, the content and the game together for one run: the
// process-wide state through one GameRuntime, then the engine and the first scene.

#include "app/automation/scenario.h"
#include "app/cli/options.h"
#include "engine/core/core.h"
#include "engine/core/result.h"
#include "game/game_definition.h"
#include "game/runtime/runtime.h"

#include <filesystem>
#include <memory>

namespace eng {
class PreferencesStore;
}

namespace app {

class ReplayRecorder;
struct ReplayAction;

class GameApp {
public:
    /// Sets up the run for `def`, the game the engine is told about (its build list and
    /// names); the start scene loads in the first frame. Raises std::runtime_error for a
    /// start scene that is neither in the build list nor a file, or an unknown network.
    explicit GameApp(const RunOptions& options, eng::EngineDef def = gameDefinition());
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    eng::Engine& engine() { return *engine_; }
    eng::PreferencesStore& prefs() { return runtime_->prefs(); }
    const RunOptions& options() const { return options_; }
    double frameSeconds() const { return 1.0 / options_.fps; }

    /// Runs headless: the scenario if one was given, else `frames` frames (or until quit); a
    /// level scene without `frames` runs until the level ends and prints one summary line.
    /// Returns the process exit code.
    int runHeadless();
    /// Hooks for the scenario driver, bound to this run (app/automation/scenario_hooks.h).
    ScenarioHooks scenarioHooks();
    /// Writes the state of the run as JSON (scene, objects, preferences, statics, time).
    [[nodiscard]] eng::Status dumpState(const std::string& file);

    /// Writes the three hand-over integers: the given options, `unsetValue` for the others.
    /// Fails naming a value that could not be set.
    [[nodiscard]] eng::Status setHandOver(int unsetValue);

    /// Fails with the line the engine logged when the run's first scene could not be loaded,
    /// once a frame has tried to load it; succeeds when it loaded or no frame has run yet.
    [[nodiscard]] eng::Status startSceneLoaded() const;
    /// The recorder of the run's level attempts; null when this run records none (a replay
    /// played back, or a scenario or benchmark without --record).
    ReplayRecorder* recorder() const { return recorder_.get(); }
    /// Notes a between-frames action for the attempt being recorded, if any.
    void noteReplay(const ReplayAction& action);

    /// Writes "truckgame: the run cannot start: <error>" to standard error if the first
    /// scene failed to load; true if so, and the run should end with a failure status.
    bool reportStartFailure() const;

private:
    /// Steps the started level until it is completed or failed (or well past its time
    /// limit) and prints "Level L of mode M: <how it ended> after S s".
    int runLevelToItsEnd();
    void addReplayRecorder(const std::filesystem::path& dataDir);
    RunOptions options_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<eng::Engine> engine_;
    std::shared_ptr<ReplayRecorder> recorder_;
};

}  // namespace app

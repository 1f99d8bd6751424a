#pragma once
// The scenario commands as one table: each row is a command's name, its typed arguments and
// its handler. The usage line a failing line prints is made from the same argument list the
// parser checks, so the two cannot drift. A new command is one more row in
// scenarioCommands().

#include "app/automation/scenario.h"
#include "app/automation/scenario_arguments.h"
#include "engine/core/result.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

/// What a handler works on: the engine, the hooks of the run, the log window for
/// `expect-log`, and a way to advance one frame.
struct ScenarioContext {
    eng::Engine& engine;
    const ScenarioHooks& hooks;
    eng::MemoryLogSink& log;
    double frameSeconds;
    std::function<void()> frame;
};

/// A handler gets the parsed arguments, in the row's order; it fails saying why.
using ScenarioHandler = std::function<eng::Status(ScenarioContext&, const std::vector<ArgValue>&)>;

struct ScenarioCommand {
    std::string name;
    std::vector<ArgSpec> arguments;
    ScenarioHandler handler;
    /// One line on what the command does, for readers of the table.
    std::string summary;
};

/// "frames N", "press Comp.Operation [ARG]": the command and its arguments as usage shows them.
std::string usageOf(const ScenarioCommand& command);

/// Every command of the scenario language, in the order the language lists them.
const std::vector<ScenarioCommand>& scenarioCommands();

/// The row named `name`, or null.
const ScenarioCommand* findScenarioCommand(const std::string& name);

/// The failure of a command whose hook this run does not provide.
[[nodiscard]] eng::Failure notAvailable(const std::string& command);

}  // namespace app

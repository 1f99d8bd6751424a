#pragma once
// Scenario commands that act on one component, named by its type or by its object's path
// ("MyPkgManager", "/Story/DropPoint1/FinishLine:FinishLine"): its enabled switch, and the
// operations it offers for binding.

#include "app/automation/scenario_commands.h"

namespace app {

/// `expect-enabled Comp` (want true) / `expect-disabled Comp` (want false): the component's
/// own enabled switch, whatever its object's state.
ScenarioHandler expectEnabled(bool want);

/// `call Comp.Op [ARG]`: runs an operation the component reflects for buttons and sliders,
/// on a component whose type the component registry knows, as a button bound to it would;
/// anything else (an unknown type, a member that is not such an operation, an argument the
/// operation does not take) is refused before anything runs. Fails with the error the
/// operation raised.
[[nodiscard]] eng::Status callOperation(ScenarioContext& context, const std::vector<ArgValue>& args);

}  // namespace app

#pragma once
// `press` and `slide` on the control bound to one component among many: "Comp.Op" is any
// control bound to that type's operation (the engine's lookup), "/Path/To/Object:Comp.Op"
// only a control whose binding reaches the component on that object.

#include "engine/core/core.h"
#include "engine/core/result.h"

#include <optional>
#include <string>

namespace app {

/// Clicks the first clickable button bound to `component`.`operation` with that argument,
/// or presses (lets go) the first hold button whose down (up) operation it is, as a player
/// would. `component` is a type name or "/Path:Type". Fails, saying why, when the object or
/// component is missing or no bound control can be used.
[[nodiscard]] eng::Status pressBoundControl(eng::Engine& engine, const std::string& component,
                                            const std::string& operation,
                                            const std::optional<std::string>& argument);

/// Moves the first slidable slider bound to `component`.`operation` to `value`; as above.
[[nodiscard]] eng::Status slideBoundControl(eng::Engine& engine, const std::string& component,
                                            const std::string& operation, float value);

}  // namespace app

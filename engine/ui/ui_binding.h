#pragma once
// Internal: resolving and calling the operation a button or slider is bound to.

#include "engine/ui/ui.h"

#include <string>

namespace eng::ui_detail {

/// What the element passes to the operation; the operation's declared argument decides
/// which of the two it receives.
struct BoundArgument {
    std::string text;
    /// Set by sliders, which bind only operations taking a number or nothing; buttons leave
    /// it unset and their `text` is parsed when the operation wants a number.
    std::optional<float> number;
};

/// Resolves `binding` for `element` and calls the operation inside Engine::guarded, so any
/// error is logged as "Error in <Element> on <path> (<Component>.<operation>): <what>".
/// Returns true when the operation ran to its end.
bool callBinding(Component& element, const UiBinding& binding, const BoundArgument& argument);

/// True when `binding` names `componentType`.`operation`.
bool bindsTo(const UiBinding& binding, const std::string& componentType, const std::string& operation);

}  // namespace eng::ui_detail

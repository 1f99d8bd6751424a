/*
 * Turns a binding stored as names into a call on a live component. The target object, the
 * component and the operation are looked up afresh for each call, and a step that fails throws
 * inside the guarded lambda, which ends the call there. The operation's declared argument kind
 * then picks what is passed: nothing, the text, or a number taken from the slider or parsed from
 * the text.
 */
#include "engine/ui/ui_binding.h"

#include "engine/core/engine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace eng::ui_detail {

namespace {

GameObject& resolveTarget(Component& element, const UiBinding& binding) {
    // An unset target means the element's own object; a target that was set and is gone
    // must not silently fall back to it.
    if (static_cast<const RefBase&>(binding.target) == RefBase{}) return element.gameObject();
    if (GameObject* o = binding.target.get()) return *o;
    throw NullReference("target object is missing or destroyed");
}

// The whole text must be one finite number: "1.5" gives 1.5, "1.5x" stops before the x and fails,
// " 1.5" fails on the space, and "inf" parses but is refused as not finite. from_chars ignores the
// locale, so the decimal sign is a point.
float parseNumber(const std::string& text) {
    float v = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        throw EngineError(fmt::format("argument '{}' is not a number", text));
    return v;
}

}  // namespace

bool callBinding(Component& element, const UiBinding& binding, const BoundArgument& argument) {
    const std::string where =
        fmt::format("{} ({}.{})", element.describe(), binding.component, binding.operation);
    return Engine::current().guarded(where, [&] {
        if (binding.component.empty() || binding.operation.empty()) throw EngineError("no operation bound");
        GameObject& target = resolveTarget(element, binding);
        Component* component = target.getComponentByTypeName(binding.component);
        if (!component)
            throw EngineError(fmt::format("no {} component on {}", binding.component, target.path()));
        const Fields fields = reflectFields(*component);
        const OpInfo* op = fields.findOp(binding.operation);
        if (!op)
            throw EngineError(fmt::format("{} has no operation '{}'", binding.component, binding.operation));
        switch (op->arg) {
            case OpArg::None: op->call({}, 0.0f); break;
            case OpArg::String:
                if (argument.number)
                    throw EngineError(
                        fmt::format("{} takes a string; a slider passes a number", binding.operation));
                op->call(argument.text, 0.0f);
                break;
            case OpArg::Float:
                // The test is whether a number is present, not what it is, so a slider at 0 passes
                // 0 and its text is not parsed.
                op->call({}, argument.number ? *argument.number : parseNumber(argument.text));
                break;
        }
    });
}

bool bindsTo(const UiBinding& binding, const std::string& componentType, const std::string& operation) {
    return binding.component == componentType && binding.operation == operation;
}

}  // namespace eng::ui_detail

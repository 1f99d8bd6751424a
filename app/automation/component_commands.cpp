/*
 * Implements scenario commands that check a component's enabled switch or run one of its reflected
 * operations. Both resolve the component from the first argument and return the lookup's own error
 * if that fails. Running an operation goes through a chain of checks (registered type, known
 * operation, fitting argument) before the call itself, so a refused command has changed nothing.
 */
#include "app/automation/component_commands.h"

#include "app/automation/field_path.h"
#include "engine/core/guarded.h"
#include "engine/core/registry.h"

#include <fmt/format.h>

namespace app {

using namespace eng;

namespace {

std::string operationNames(const Fields& fields) {
    std::string out;
    for (const OpInfo& op : fields.ops()) out += (out.empty() ? "" : ", ") + op.name;
    return out.empty() ? "none" : out;
}

}  // namespace

ScenarioHandler expectEnabled(bool want) {
    // `want` is captured by value because the handler runs after expectEnabled() has returned.
    return [want](ScenarioContext& c, const std::vector<ArgValue>& a) -> Status {
        const auto component = resolveComponent(c.engine, a[0].text);
        if (!component) return fail(component.error());
        const Component& found = **component;
        if (found.enabled() != want)
            return fail(fmt::format("expected {} ({}) to be {}, found {}", a[0].text, found.describe(),
                                    want ? "enabled" : "disabled", want ? "disabled" : "enabled"));
        return ok();
    };
}

// `a` must hold two entries even when the script gives no argument: the second is then marked as
// not present.
Status callOperation(ScenarioContext& c, const std::vector<ArgValue>& a) {
    const auto parts = splitComponentMember(a[0].text);
    if (!parts) return fail(parts.error());
    const auto component = resolveComponent(c.engine, parts->component);
    if (!component) return fail(component.error());
    Component& target = **component;
    // Only the types scenes are built from: the registry's names are the game's components.
    if (!ComponentRegistry::instance().has(target.typeName()))
        return fail(fmt::format("{} is not a registered game component", target.typeName()));
    // Held in a local for the rest of the function because `op` is a pointer obtained from it.
    const Fields fields = reflectFields(target);
    const OpInfo* op = fields.findOp(parts->member);
    if (!op)
        return fail(fmt::format("{} has no public operation `{}` (its operations: {})", target.typeName(),
                                parts->member, operationNames(fields)));
    const bool given = a[1].present;
    float number = 0.0f;
    switch (op->arg) {
        case OpArg::None:
            if (given) return fail(fmt::format("{}.{} takes no argument", target.typeName(), op->name));
            break;
        // A missing text is accepted here, unlike a missing number, and reaches the operation as
        // an empty string.
        case OpArg::String: break;
        case OpArg::Float: {
            if (!given) return fail(fmt::format("{}.{} takes a number", target.typeName(), op->name));
            // Goes through the scenario parser, so a number is read by the same rules as in other
            // commands.
            const auto v = parseArgument({ArgKind::Number, "ARG"}, a[1].text, c.frameSeconds);
            if (!v)
                return fail(fmt::format("{}.{} takes a number: {}", target.typeName(), op->name, v.error()));
            number = static_cast<float>(v->number);
            break;
        }
    }
    // The call takes both a text and a number whatever the operation's kind; the unused number
    // stays 0, and a number's source text is passed along too.
    const std::string text = given ? a[1].text : std::string();
    // statusOf() turns an error raised inside the operation into a Status, so the script gets a
    // message with the object's path.
    if (const Status ran = statusOf([&] { op->call(text, number); }); !ran)
        return fail(fmt::format("{}.{} on {} failed: {}", target.typeName(), op->name,
                                target.gameObject().path(), ran.error()));
    return ok();
}

}  // namespace app

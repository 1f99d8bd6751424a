/*
 * Keeps the process-wide table of named actions and answers per-frame questions about them. An
 * action must be declared first; the player's rebinds are stored beside its defaults and win where
 * they are set. `Input::action` and `Input::actionDown` look the action up here, try its keys,
 * then find the control bound for the controller that last sent input and read it from the
 * engine's InputSystem. The table has no lock, so it belongs to one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Indexed by the PadButton value, so the order must follow the enum. `parse` matches the same
// strings, so renaming one makes names written out earlier unreadable.
const char* const kButtonNames[kPadButtonCount] = {"A",
                                                   "B",
                                                   "X",
                                                   "Y",
                                                   "Back",
                                                   "Guide",
                                                   "Start",
                                                   "LeftStick",
                                                   "RightStick",
                                                   "LeftShoulder",
                                                   "RightShoulder",
                                                   "DpadUp",
                                                   "DpadDown",
                                                   "DpadLeft",
                                                   "DpadRight"};
const char* const kAxisNames[kPadAxisCount] = {"LeftX",  "LeftY",       "RightX",
                                               "RightY", "LeftTrigger", "RightTrigger"};

// Overrides are kept apart from `defaults`, so a reset just drops them. An engaged but empty
// `keys` is a real override: the action then has no key at all.
struct Action {
    std::string name;
    ActionBinding defaults;
    std::optional<std::vector<int>> keys;         // the player's keys, if rebound
    std::map<std::string, PadControl> padByGuid;  // the player's control per controller
};

std::vector<Action>& table() {
    static std::vector<Action> actions;
    return actions;
}

// Null for an unknown name. The pointer goes into the vector, so declaring a new action may leave
// it dangling; use it at once and don't store it.
Action* find(const std::string& name) {
    auto& t = table();
    auto it = std::find_if(t.begin(), t.end(), [&](const Action& a) { return a.name == name; });
    return it == t.end() ? nullptr : &*it;
}

const InputSystem* system() { return Engine::exists() ? Engine::current().system<InputSystem>() : nullptr; }

/// How far a control is pressed in 0..1, past the dead zone, with the axis value `raw`.
float strength(const PadControl& c, float raw) {
    // Rescales what lies past the dead zone, so the result starts at 0 instead of jumping to 0.2:
    // raw 0.6 on a positive control gives (0.6 - 0.2) / 0.8 = 0.5. A push the opposite way makes v
    // negative and gives 0.
    float v = 0.0f;
    if (c.kind == PadControl::Kind::AxisPositive) v = raw;
    if (c.kind == PadControl::Kind::AxisNegative) v = -raw;
    if (v <= kPadDeadZone) return 0.0f;
    return std::min((v - kPadDeadZone) / (1.0f - kPadDeadZone), 1.0f);
}

}  // namespace

std::string PadControl::name() const {
    switch (kind) {
        case Kind::None: return "";
        case Kind::Button: return index >= 0 && index < kPadButtonCount ? kButtonNames[index] : "";
        case Kind::AxisPositive:
        case Kind::AxisNegative:
            if (index < 0 || index >= kPadAxisCount) return "";
            return std::string(kAxisNames[index]) + (kind == Kind::AxisPositive ? "+" : "-");
    }
    return "";
}

std::optional<PadControl> PadControl::parse(const std::string& name) {
    if (name.empty()) return PadControl{};
    for (int i = 0; i < kPadButtonCount; ++i)
        if (name == kButtonNames[i]) return PadControl{Kind::Button, i};
    // What is left must be an axis name with its direction at the end: "LeftX-" gives AxisNegative
    // with index 0, while "LeftX" alone is rejected.
    const char sign = name.back();
    if (sign != '+' && sign != '-') return std::nullopt;
    const std::string axis = name.substr(0, name.size() - 1);
    for (int i = 0; i < kPadAxisCount; ++i)
        if (axis == kAxisNames[i])
            return PadControl{sign == '+' ? Kind::AxisPositive : Kind::AxisNegative, i};
    return std::nullopt;
}

void InputActions::declare(const std::string& action, ActionBinding defaults) {
    // The player's rebinds and the action's place in the order survive a second declaration.
    if (Action* a = find(action)) {
        a->defaults = std::move(defaults);
        return;
    }
    table().push_back({action, std::move(defaults), std::nullopt, {}});
}

std::vector<std::string> InputActions::actions() {
    std::vector<std::string> names;
    for (const Action& a : table()) names.push_back(a.name);
    return names;
}

bool InputActions::declared(const std::string& action) { return find(action) != nullptr; }

ActionBinding InputActions::defaults(const std::string& action) {
    const Action* a = find(action);
    return a ? a->defaults : ActionBinding{};
}

std::vector<int> InputActions::keys(const std::string& action) {
    const Action* a = find(action);
    if (!a) return {};
    return a->keys ? *a->keys : a->defaults.keys;
}

void InputActions::bindKeys(const std::string& action, std::vector<int> keys) {
    // Ignored for an undeclared action, so stored bindings must be applied after the declarations.
    if (Action* a = find(action)) a->keys = std::move(keys);
}

PadControl InputActions::pad(const std::string& action, const std::string& guid) {
    const Action* a = find(action);
    if (!a) return {};
    const auto it = a->padByGuid.find(guid);
    // An entry for this GUID wins even if its kind is None, which leaves the action without a
    // control on that controller.
    return it != a->padByGuid.end() ? it->second : a->defaults.pad;
}

void InputActions::bindPad(const std::string& action, const std::string& guid, PadControl control) {
    if (Action* a = find(action)) a->padByGuid[guid] = control;
}

std::optional<std::vector<int>> InputActions::reboundKeys(const std::string& action) {
    const Action* a = find(action);
    return a ? a->keys : std::nullopt;
}

std::map<std::string, PadControl> InputActions::reboundPads(const std::string& action) {
    const Action* a = find(action);
    return a ? a->padByGuid : std::map<std::string, PadControl>{};
}

void InputActions::resetToDefaults() {
    for (Action& a : table()) {
        a.keys.reset();
        a.padByGuid.clear();
    }
}

void InputActions::clearForTests() { table().clear(); }

float Input::action(const std::string& name) {
    const InputSystem* s = system();
    const Action* a = find(name);
    if (!s || !a) return 0.0f;
    for (int key : a->keys ? *a->keys : a->defaults.keys)
        if (s->key(key)) return 1.0f;
    // The active controller's GUID only selects the binding; the value read below is merged over
    // all controllers.
    const PadControl c = InputActions::pad(name, s->activePad());
    if (c.kind == PadControl::Kind::Button)
        return s->padButton(static_cast<PadButton>(c.index)) ? 1.0f : 0.0f;
    if (c.kind == PadControl::Kind::None) return 0.0f;
    return strength(c, s->padAxis(static_cast<PadAxis>(c.index)));
}

bool Input::actionDown(const std::string& name) {
    const InputSystem* s = system();
    const Action* a = find(name);
    if (!s || !a) return false;
    for (int key : a->keys ? *a->keys : a->defaults.keys)
        if (s->keyDown(key)) return true;
    const PadControl c = InputActions::pad(name, s->activePad());
    if (c.kind == PadControl::Kind::Button) return s->padButtonDown(static_cast<PadButton>(c.index));
    if (c.kind == PadControl::Kind::None) return false;
    const auto axis = static_cast<PadAxis>(c.index);
    // The threshold applies to the raw axis value, signed by direction, not to `strength`: raw 0.5
    // counts as pressed though its strength is 0.375.
    auto pressed = [&](float raw) {
        return (c.kind == PadControl::Kind::AxisPositive ? raw : -raw) >= kPadPressThreshold;
    };
    // Comparing both frames makes a held stick fire once: 0.3 then 0.6 is a press, 0.6 then 0.7 is
    // not.
    return pressed(s->padAxis(axis)) && !pressed(s->previousPadAxis(axis));
}

}  // namespace eng

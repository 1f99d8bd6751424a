#include "app/automation/scenario_commands.h"

#include "app/automation/component_commands.h"
#include "app/automation/field_path.h"
#include "engine/core/statics.h"

#include <fmt/format.h>

#include <cmath>

namespace app {

using namespace eng;

namespace {

using Args = std::vector<ArgValue>;

/// Reads a scalar reflected field of a component by name.
std::optional<std::string> readFieldText(Component& c, const std::string& name) {
    Fields fields = reflectFields(c);
    const FieldInfo* f = fields.findField(name);
    if (!f || f->isArray) return std::nullopt;
    FieldTarget t;
    t.component = &c;
    t.field = *f;
    return t.scalarText();
}

[[nodiscard]] Status load(ScenarioContext& c, const Args& a) {
    const size_t logged = c.log.lines().size();
    if (a[0].integer)
        c.engine.loadScene(static_cast<int>(*a[0].integer));
    else
        c.engine.loadScene(a[0].text);
    if (c.engine.loadPending()) return ok();
    // The engine refused the request at once (an unknown name or index) and logged why.
    const std::vector<std::string> lines = c.log.lines();
    if (lines.size() > logged) return fail(lines.back());
    return fail(fmt::format("scene '{}' couldn't be loaded", a[0].text));
}

[[nodiscard]] Status advance(ScenarioContext& c, const Args& a) {
    for (std::int64_t i = 0; i < *a[0].integer && !c.engine.quitRequested(); ++i) c.frame();
    return ok();
}

[[nodiscard]] Status setStatic(ScenarioContext&, const Args& a) {
    if (!Statics::has(a[0].text)) return fail(fmt::format("no static value {}", a[0].text));
    if (!Statics::set(a[0].text, a[1].text))
        return fail(fmt::format("'{}' is not a valid value for {}", a[1].text, a[0].text));
    return ok();
}

[[nodiscard]] Status expectStatic(ScenarioContext&, const Args& a) {
    auto v = Statics::get(a[0].text);
    if (!v) return fail(fmt::format("no static value {}", a[0].text));
    if (*v != a[1].text)
        return fail(fmt::format("expected {} to be '{}', found '{}'", a[0].text, a[1].text, *v));
    return ok();
}

[[nodiscard]] Status expectScene(ScenarioContext& c, const Args& a) {
    const std::string found = c.engine.activeScene() ? c.engine.activeScene()->name : "";
    if (found != a[0].text) return fail(fmt::format("expected scene '{}', found '{}'", a[0].text, found));
    return ok();
}

ScenarioHandler expectActive(bool want) {
    return [want](ScenarioContext& c, const Args& a) -> Status {
        auto t = resolveField(c.engine, a[0].text);
        if (!t) return fail(t.error());
        GameObject* o = t->referencedObject();
        if (!o) return fail(fmt::format("{} refers to no live object", a[0].text));
        if (o->activeInHierarchy() != want)
            return fail(fmt::format("expected {} ({}) to be {}, found {}", a[0].text, o->path(),
                                    want ? "active" : "inactive", want ? "inactive" : "active"));
        return ok();
    };
}

[[nodiscard]] Status expectText(ScenarioContext& c, const Args& a) {
    auto t = resolveField(c.engine, a[0].text);
    if (!t) return fail(t.error());
    auto* text = dynamic_cast<Component*>(t->referenced());
    if (!text || std::string(text->typeName()) != "Text") {
        GameObject* o = t->referencedObject();
        text = o ? o->getComponentByTypeName("Text") : nullptr;
    }
    if (!text) return fail(fmt::format("{} refers to no text label", a[0].text));
    const std::string found = readFieldText(*text, "text").value_or("");
    if (found != a[1].text) return fail(fmt::format("expected text \"{}\", found \"{}\"", a[1].text, found));
    return ok();
}

[[nodiscard]] Status expectField(ScenarioContext& c, const Args& a) {
    auto t = resolveField(c.engine, a[0].text);
    if (!t) return fail(t.error());
    const std::string& want = a[1].text;
    const std::string found = t->scalarText();
    if (t->field.kind == FieldKind::Float) {
        const auto wv = parseArgument({ArgKind::Number, "VALUE"}, want, c.frameSeconds);
        if (!wv) return fail(wv.error());
        const double fv = *static_cast<float*>(t->element());
        if (std::fabs(fv - wv->number) > 0.001)
            return fail(fmt::format("expected {} = {}, found {}", a[0].text, want, found));
        return ok();
    }
    if (found != want) return fail(fmt::format("expected {} = {}, found {}", a[0].text, want, found));
    return ok();
}

[[nodiscard]] Status expectInteractable(ScenarioContext& c, const Args& a) {
    auto t = resolveField(c.engine, a[0].text);
    if (!t) return fail(t.error());
    GameObject* o = t->referencedObject();
    Component* button = o ? o->getComponentByTypeName("Button") : nullptr;
    if (!button) return fail(fmt::format("{} refers to no button", a[0].text));
    const std::string found = readFieldText(*button, "interactable").value_or("?");
    if (found != a[1].text)
        return fail(fmt::format("expected {} interactable {}, found {}", a[0].text, a[1].text, found));
    return ok();
}

[[nodiscard]] Status mark(ScenarioContext& c, const Args&) {
    c.log.mark();
    return ok();
}

[[nodiscard]] Status expectLog(ScenarioContext& c, const Args& a) {
    const std::string& want = a[0].text;
    if (c.log.containsSinceMark(want)) return ok();
    const auto since = c.log.linesSinceMark();
    std::string recent;
    for (size_t i = since.size() > 5 ? since.size() - 5 : 0; i < since.size(); ++i)
        recent += "\n    " + since[i];
    return fail(fmt::format("no log line \"{}\" since the last mark ({} lines; last ones:{})", want,
                            since.size(), recent.empty() ? " none" : recent));
}

[[nodiscard]] Status expectNoLog(ScenarioContext& c, const Args& a) {
    if (!c.log.containsSinceMark(a[0].text)) return ok();
    return fail(fmt::format("the log line \"{}\" appeared since the last mark", a[0].text));
}

[[nodiscard]] Status expectEvent(ScenarioContext& c, const Args& a) {
    if (!c.hooks.storedEvents) return notAvailable("expect-event");
    const auto events = c.hooks.storedEvents();
    if (!events) return fail(events.error());
    for (const std::string& name : *events)
        if (name == a[0].text) return ok();
    std::string recent;
    for (size_t i = events->size() > 5 ? events->size() - 5 : 0; i < events->size(); ++i)
        recent += (recent.empty() ? "" : ", ") + (*events)[i];
    return fail(fmt::format("no event {} in the analytics store ({} events; last ones: {})", a[0].text,
                            events->size(), recent.empty() ? "none" : recent));
}

[[nodiscard]] Status setPref(ScenarioContext& c, const Args& a) {
    if (!c.hooks.setPref) return notAvailable("set-pref");
    return c.hooks.setPref(a[0].text, static_cast<int>(*a[1].integer));
}

[[nodiscard]] Status expectPref(ScenarioContext& c, const Args& a) {
    if (!c.hooks.getPref) return notAvailable("expect-pref");
    const auto found = c.hooks.getPref(a[0].text);
    if (!found) return fail(found.error());
    if (*found != *a[1].integer)
        return fail(
            fmt::format("expected preference \"{}\" = {}, found {}", a[0].text, *a[1].integer, *found));
    return ok();
}

[[nodiscard]] Status press(ScenarioContext& c, const Args& a) {
    if (!c.hooks.press) return notAvailable("press");
    const auto target = splitComponentMember(a[0].text);
    if (!target) return fail(target.error());
    return c.hooks.press(target->component, target->member, a[1].present ? &a[1].text : nullptr);
}

[[nodiscard]] Status slide(ScenarioContext& c, const Args& a) {
    if (!c.hooks.slide) return notAvailable("slide");
    const auto target = splitComponentMember(a[0].text);
    if (!target) return fail(target.error());
    return c.hooks.slide(target->component, target->member, static_cast<float>(a[1].number));
}

[[nodiscard]] Status key(ScenarioContext& c, const Args& a) {
    if (!c.hooks.key) return notAvailable("key");
    return c.hooks.key(static_cast<int>(*a[0].integer));
}

[[nodiscard]] Status click(ScenarioContext& c, const Args& a) {
    if (!c.hooks.click) return notAvailable("click");
    return c.hooks.click(static_cast<float>(a[0].number), static_cast<float>(a[1].number));
}

[[nodiscard]] Status resize(ScenarioContext& c, const Args& a) {
    if (!c.hooks.resize) return notAvailable("window");
    return c.hooks.resize(static_cast<int>(*a[0].integer), static_cast<int>(*a[1].integer));
}

[[nodiscard]] Status fullScreen(ScenarioContext& c, const Args& a) {
    if (!c.hooks.fullScreen) return notAvailable("fullscreen");
    return c.hooks.fullScreen(a[0].text == "on");
}

[[nodiscard]] Status screenshot(ScenarioContext& c, const Args& a) {
    if (!c.hooks.screenshot) return notAvailable("screenshot");
    return c.hooks.screenshot(a[0].text);
}

/// A command that hands its first argument to a hook of the run, or fails as not available.
template <class Hook>
ScenarioHandler textHook(const char* name, Hook ScenarioHooks::*hook) {
    return [name, hook](ScenarioContext& c, const Args& a) -> Status {
        const auto& h = c.hooks.*hook;
        if (!h) return notAvailable(name);
        return h(a[0].text);
    };
}

[[nodiscard]] Status drive(ScenarioContext& c, const Args& a) {
    if (!c.hooks.drive) return notAvailable("drive");
    return c.hooks.drive(a[0].text == "on");
}

const ArgSpec kFieldPath{ArgKind::Word, "Comp.field"};
const ArgSpec kComponent{ArgKind::Word, "Comp"};

}  // namespace

Failure notAvailable(const std::string& command) {
    return fail(fmt::format("command '{}' is not available in this build", command));
}

std::string usageOf(const ScenarioCommand& command) {
    std::string out = command.name;
    for (const ArgSpec& a : command.arguments) out += " " + usageWord(a);
    return out;
}

const std::vector<ScenarioCommand>& scenarioCommands() {
    // One row a command: name, arguments, handler, what it does.
    // clang-format off
    static const std::vector<ScenarioCommand> table = {
        {"load", {{ArgKind::SceneRef, "SCENE"}}, load, "load a scene by name or build index, next frame"},
        {"set-static", {{ArgKind::Word, "Class.name"}, {ArgKind::Text, "VALUE"}}, setStatic,
         "set a hand-over value"},
        {"frames", {{ArgKind::FrameCount, "N"}}, advance, "advance N frames"},
        {"wait", {{ArgKind::Seconds, "SECONDS"}}, advance, "advance whole frames of the fixed frame time"},
        {"press", {{ArgKind::DottedName, "Comp.Operation"}, {ArgKind::OptionalText, "ARG"}}, press,
         "click the button bound to that operation and argument"},
        {"slide", {{ArgKind::DottedName, "Comp.Operation"}, {ArgKind::Number, "VALUE"}}, slide,
         "move the slider bound to that operation"},
        {"key", {{ArgKind::Int32, "CODE"}}, key, "press a key for one frame"},
        {"touch", {{ArgKind::Word, "TAG|Comp|PATH"}}, textHook("touch", &ScenarioHooks::touch),
         "move the player truck into the trigger of the first active object with that tag or component, "
         "or of the object at that path"},
        {"drive", {{ArgKind::Choice, "MODE", {"on", "off"}}}, drive, "the built-in driver steers the truck"},
        {"network", {{ArgKind::Choice, "LEVEL", {"none", "carrier", "lan"}}},
         textHook("network", &ScenarioHooks::network), "set reachability"},
        {"ad", {{ArgKind::Choice, "ACTION", {"complete", "skip", "close"}}},
         textHook("ad", &ScenarioHooks::ad),
         "finish the full-screen ad that is showing"},
        {"click", {{ArgKind::Number, "X"}, {ArgKind::Number, "Y"}}, click,
         "click the window at that point of the 1280x720 canvas, as a player's mouse would (windowed)"},
        {"window", {{ArgKind::Int32, "WIDTH"}, {ArgKind::Int32, "HEIGHT"}}, resize,
         "resize the window, as a player dragging its edge would (windowed)"},
        {"fullscreen", {{ArgKind::Choice, "STATE", {"on", "off"}}}, fullScreen,
         "turn full screen on or off, as F11 does (windowed)"},
        {"set-pref", {{ArgKind::Word, "KEY"}, {ArgKind::Int32, "N"}}, setPref, "write a preference"},
        {"expect-pref", {{ArgKind::Word, "KEY"}, {ArgKind::Int32, "N"}}, expectPref, "check a preference"},
        {"expect-scene", {{ArgKind::Word, "NAME"}}, expectScene, "check the active scene"},
        {"expect-active", {kFieldPath}, expectActive(true),
         "the object a field refers to is active in hierarchy"},
        {"expect-inactive", {kFieldPath}, expectActive(false), "the object a field refers to is not active"},
        {"expect-text", {kFieldPath, {ArgKind::OptionalText, "TEXT"}}, expectText, "check a label's text"},
        {"expect-static", {{ArgKind::Word, "Class.name"}, {ArgKind::Text, "VALUE"}}, expectStatic,
         "check a hand-over value"},
        {"expect-field", {kFieldPath, {ArgKind::Text, "VALUE"}}, expectField, "check a scalar field"},
        {"expect-interactable", {kFieldPath, {ArgKind::Choice, "STATE", {"true", "false"}}},
         expectInteractable,
         "check the button on the object a field refers to"},
        {"expect-enabled", {kComponent}, expectEnabled(true), "the component's enabled switch is on"},
        {"expect-disabled", {kComponent}, expectEnabled(false), "the component's enabled switch is off"},
        {"call", {{ArgKind::Word, "Comp.Op"}, {ArgKind::OptionalText, "ARG"}}, callOperation,
         "run a public operation of a game component that no button need be bound to"},
        {"expect-event", {{ArgKind::Word, "NAME"}}, expectEvent, "an event of that name is in the analytics store"},
        {"expect-log", {{ArgKind::OptionalText, "TEXT"}}, expectLog,
         "a log line equal to TEXT since the last mark"},
        {"expect-no-log", {{ArgKind::OptionalText, "TEXT"}}, expectNoLog,
         "no log line equal to TEXT since the last mark"},
        {"mark", {}, mark, "start a new window for expect-log"},
        {"dump", {{ArgKind::Text, "FILE"}}, textHook("dump", &ScenarioHooks::dump),
         "write the state as JSON"},
        {"screenshot", {{ArgKind::Text, "FILE"}}, screenshot,
         "write a PNG of the current frame"},
    };
    // clang-format on
    return table;
}

const ScenarioCommand* findScenarioCommand(const std::string& name) {
    for (const ScenarioCommand& c : scenarioCommands())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace app

/*
 * Turns the running engine into one JSON object and writes it out as indented text. The scene tree
 * is walked depth first from the roots into a single flat list. Capturing and writing share no
 * state, so a caller may inspect the JSON in between.
 */
#include "app/state_dump.h"

#include "engine/core/statics.h"
#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <fstream>

namespace app {

using namespace eng;
using nlohmann::json;

namespace {
// Appends the parent before its children; activeSelf is recorded, not used as a filter.
void addObject(const GameObject& o, json& out) {
    const glm::vec3 p = o.transform().position();
    out.push_back({{"path", o.path()}, {"activeSelf", o.activeSelf()}, {"position", {p.x, p.y, p.z}}});
    for (GameObject* c : o.children()) addObject(*c, out);
}
}  // namespace

json captureState(Engine& engine, const PreferencesStore* prefs) {
    json state;
    Scene* scene = engine.activeScene();
    state["scene"] = scene ? scene->name : "";
    // -1 tells "no active scene" apart from a scene whose name is empty.
    state["buildIndex"] = scene ? scene->buildIndex : -1;
    json objects = json::array();
    for (GameObject* r : engine.roots()) addObject(*r, objects);
    state["objects"] = std::move(objects);
    json p = json::object();
    // Null prefs still leave an empty "preferences" object, so the key is present either way.
    if (prefs)
        for (auto& [k, v] : prefs->all()) p[k] = v;
    state["preferences"] = std::move(p);
    json statics = json::object();
    for (auto& name : Statics::names()) statics[name] = Statics::get(name).value_or("");
    state["statics"] = std::move(statics);
    state["time"] = ticksToSeconds(engine.timeTicks());
    state["unscaledTime"] = ticksToSeconds(engine.unscaledTimeTicks());
    state["frameCount"] = engine.frameCount();
    state["timeScale"] = engine.timeScale();
    return state;
}

std::string writeState(const json& state, const std::string& file) {
    // Opening truncates an existing file, so a later failure loses its old contents.
    std::ofstream out(file);
    if (!out) return fmt::format("cannot write '{}'", file);
    out << state.dump(2) << '\n';
    // The last bytes reach the file only when the stream is flushed: a full disk shows here.
    out.close();
    return out ? "" : fmt::format("writing '{}' failed", file);
}

}  // namespace app

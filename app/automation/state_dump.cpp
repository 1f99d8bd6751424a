#include "app/automation/state_dump.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/statics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "platform/vehicle/trailer.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

namespace app {

using namespace eng;
using nlohmann::json;

namespace {
// Length of the valid UTF-8 sequence at text[i], or 0 if none starts there.
size_t utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0)
        length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC)
        length = 3;
    else if (lead == 0xED)
        length = 3, high = 0x9F;  // no UTF-16 surrogates
    else if (lead >= 0xEE && lead <= 0xEF)
        length = 3;
    else if (lead == 0xF0)
        length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else if (lead == 0xF4)
        length = 4, high = 0x8F;
    else
        return 0;
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// JSON text must be UTF-8, but stored keys and script-set values may hold any bytes: each
// byte that is not part of valid UTF-8 is written as the four characters \xNN, and a
// backslash as two, so the mapping is one-to-one: distinct keys stay distinct (the byte 0xff
// and the four characters "\xff" dump differently) and the dump never fails.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            out += "\\\\";
            ++i;
        } else if (const size_t n = utf8SequenceAt(text, i); n > 0) {
            out.append(text, i, n);
            i += n;
        } else {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return out;
}

/// What an object's animators, sounds and materials show now; only the keys it has parts for.
void addParts(const GameObject& o, json& entry) {
    json animators = json::array();
    for (const Animator* a : o.getComponents<Animator>()) animators.push_back(printable(a->currentState()));
    if (!animators.empty()) entry["animatorStates"] = std::move(animators);
    json audio = json::array();
    for (const AudioSource* a : o.getComponents<AudioSource>()) audio.push_back(a->isPlaying());
    if (!audio.empty()) entry["audioPlaying"] = std::move(audio);
    json materials = json::array();
    for (const MeshRenderer* r : o.getComponents<MeshRenderer>())
        if (const Material* m = r->renderedMaterial()) {
            const glm::vec2 offset = m->textureOffset();
            materials.push_back(
                {{"name", printable(m->assetName())}, {"textureOffset", {offset.x, offset.y}}});
        }
    if (!materials.empty()) entry["materials"] = std::move(materials);
}

void addObject(const GameObject& o, json& out) {
    const glm::vec3 p = o.transform().position();
    // Adding zero turns the -0 a conversion may give into 0, so an unturned object reads 0.
    const glm::vec3 r = o.transform().eulerAngles() + glm::vec3(0.0f);
    json entry = {{"path", printable(o.path())},
                  {"activeSelf", o.activeSelf()},
                  {"position", {p.x, p.y, p.z}},
                  {"rotation", {r.x, r.y, r.z}}};
    addParts(o, entry);
    out.push_back(std::move(entry));
    for (GameObject* c : o.children()) addObject(*c, out);
}

/// Every active rigid body: where it is and which way it faces (degrees about world +y, 0
/// along +z); a coupled trailer also gives its hitch angle against its truck.
json bodiesOf(Engine& engine) {
    json bodies = json::array();
    for (Component* c : engine.allComponents(false)) {
        const auto* rb = dynamic_cast<const Rigidbody*>(c);
        if (!rb || !rb->isActiveAndEnabled()) continue;
        const GameObject& o = rb->gameObject();
        const glm::vec3 p = o.transform().position();
        const glm::vec3 f = o.transform().forward();
        json b = {{"path", printable(o.path())},
                  {"position", {p.x, p.y, p.z}},
                  {"heading", glm::degrees(std::atan2(f.x, f.z))}};
        if (const auto* t = o.getComponent<Trailer>(); t && t->coupled()) b["hitchAngle"] = t->hitchAngle();
        bodies.push_back(std::move(b));
    }
    return bodies;
}
}  // namespace

json captureState(Engine& engine, const PreferencesStore* prefs) {
    json state;
    Scene* scene = engine.activeScene();
    state["scene"] = scene ? printable(scene->name) : "";
    state["buildIndex"] = scene ? scene->buildIndex : -1;
    json objects = json::array();
    for (GameObject* r : engine.roots()) addObject(*r, objects);
    state["objects"] = std::move(objects);
    state["bodies"] = bodiesOf(engine);
    json p = json::object();
    if (prefs)
        for (auto& [k, v] : prefs->all()) p[printable(k)] = v;
    state["preferences"] = std::move(p);
    json statics = json::object();
    for (auto& name : Statics::names()) statics[name] = printable(Statics::get(name).value_or(""));
    state["statics"] = std::move(statics);
    state["time"] = ticksToSeconds(engine.timeTicks());
    state["unscaledTime"] = ticksToSeconds(engine.unscaledTimeTicks());
    state["frameCount"] = engine.frameCount();
    state["timeScale"] = engine.timeScale();
    return state;
}

Status writeState(const json& state, const std::string& file) {
    std::ofstream out(file);
    if (!out) return fail(fmt::format("cannot write '{}'", file));
    out << state.dump(2) << '\n';
    // The last bytes reach the file only when the stream is flushed: a full disk shows here.
    out.close();
    if (!out) return fail(fmt::format("writing '{}' failed", file));
    return ok();
}

}  // namespace app

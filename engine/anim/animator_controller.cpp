/*
 * Turns a controller's JSON file into an AnimatorController and looks its states up by name.
 * `load` checks the outer object and hands each entry to readState, which calls readTrack, which
 * calls readChannel for the three channels. Each level extends the `where` text it passes down, so
 * an error from the deepest level still names the file, state and track. These errors leave as a
 * LoadError before `load` returns, so a caller does not receive a half-filled controller.
 */
#include "engine/anim/anim.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"

#include <fmt/format.h>

#include <algorithm>

namespace eng {

namespace {

using nlohmann::json;

/// Reads one channel: a list of [t, x, y, z] keys with times that never go back.
std::vector<Keyframe> readChannel(const json& track, const char* key, const std::string& where) {
    std::vector<Keyframe> keys;
    // A missing channel and an empty list both give no keys, which means that this part of the
    // transform is left alone.
    if (!track.contains(key)) return keys;
    const json& list = track.at(key);
    if (!list.is_array())
        throw LoadError(fmt::format("{}: `{}` must be a list of [t, x, y, z] keys", where, key));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        // The shape is checked before the get<float>() calls below, which would otherwise raise
        // the JSON library's own exception without the file and key.
        if (!k.is_array() || k.size() != 4 ||
            !std::all_of(k.begin(), k.end(), [](const json& v) { return v.is_number(); }))
            throw LoadError(fmt::format("{}: `{}`[{}] must be four numbers [t, x, y, z]", where, key, i));
        Keyframe frame{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
        // Equal neighbouring times pass: 0, 1, 1 is accepted, while 0, 1, 0.5 is refused at index
        // 2. This check is what keeps the keys sorted, since nothing sorts them later in the load.
        if (frame.time < 0.0f || (!keys.empty() && frame.time < keys.back().time))
            throw LoadError(fmt::format("{}: `{}`[{}]: key times must start at 0 or later and never go back",
                                        where, key, i));
        keys.push_back(frame);
    }
    return keys;
}

AnimationTrack readTrack(const json& doc, const std::string& where) {
    if (!doc.is_object()) throw LoadError(where + ": a track is a JSON object");
    AnimationTrack track;
    if (doc.contains("path")) {
        if (!doc.at("path").is_string()) throw LoadError(where + ": `path` must be a string");
        track.path = doc.at("path").get<std::string>();
    }
    track.position = readChannel(doc, "position", where);
    track.rotation = readChannel(doc, "rotation", where);
    track.scale = readChannel(doc, "scale", where);
    return track;
}

AnimatorState readState(const json& doc, const std::string& where) {
    if (!doc.is_object()) throw LoadError(where + ": a state is a JSON object");
    AnimatorState state;
    // An empty name is refused because Animator::currentState() uses the empty string to mean that
    // no state has been entered.
    if (!doc.contains("name") || !doc.at("name").is_string() || doc.at("name").get<std::string>().empty())
        throw LoadError(where + ": `name` must be a non-empty string");
    state.name = doc.at("name").get<std::string>();
    // From here on messages carry the name too, for example "...: states[1] ('GateUp'):
    // tracks[0]".
    const std::string at = fmt::format("{} ('{}')", where, state.name);
    const std::string wrap = doc.value("wrap", std::string("Hold"));
    if (wrap == "Loop")
        state.clip.wrap = AnimationClip::Wrap::Loop;
    else if (wrap != "Hold")
        throw LoadError(fmt::format("{}: `wrap` is '{}'; it must be \"Hold\" or \"Loop\"", at, wrap));
    // A state without `tracks` is valid and gets a clip that moves nothing.
    if (doc.contains("tracks")) {
        const json& tracks = doc.at("tracks");
        if (!tracks.is_array()) throw LoadError(at + ": `tracks` must be a list");
        for (size_t i = 0; i < tracks.size(); ++i)
            state.clip.tracks.push_back(readTrack(tracks[i], fmt::format("{}: tracks[{}]", at, i)));
    }
    return state;
}

}  // namespace

// The pointer leads into `states`, so adding or removing states can leave it dangling.
const AnimatorState* AnimatorController::find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<Asset> AnimatorController::load(const std::string& name, const std::filesystem::path& file) {
    const std::string label = ContentRoot::label(file);
    const json doc = readJsonFile(file, label);
    // An empty list is refused because the first state serves as the default one.
    if (!doc.is_object() || !doc.contains("states") || !doc.at("states").is_array() ||
        doc.at("states").empty())
        throw LoadError(label + ": an animator controller holds an object with a non-empty list `states`");
    auto controller = std::make_shared<AnimatorController>();
    controller->setAssetName(name);
    const json& states = doc.at("states");
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState state = readState(states[i], fmt::format("{}: states[{}]", label, i));
        // The search must run before the push_back, or each state would find itself. It keeps
        // names unique, so find() has one possible match.
        if (controller->find(state.name))
            throw LoadError(fmt::format("{}: states[{}]: a second state named '{}'", label, i, state.name));
        controller->states.push_back(std::move(state));
    }
    return controller;
}

}  // namespace eng

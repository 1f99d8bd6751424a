#pragma once
// The state of a run as JSON: scene, every object's path, activeSelf, world position and
// rotation (Euler degrees), with its animators' states, whether its audio sources play and
// its materials' texture offsets where it has them; the preferences, the hand-over values,
// time and frame count.

#include "engine/core/core.h"
#include "engine/core/result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace eng {
class PreferencesStore;
}

namespace app {

nlohmann::json captureState(eng::Engine& engine, const eng::PreferencesStore* prefs);

/// Writes `state` to `file`, flushed and closed before it reports success. Fails saying why
/// the file could not be written (a missing folder, a full disk).
[[nodiscard]] eng::Status writeState(const nlohmann::json& state, const std::string& file);

}  // namespace app

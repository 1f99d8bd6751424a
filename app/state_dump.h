#pragma once
// The state of a run as JSON: scene, every object's path, activeSelf and world position,
// the preferences, the hand-over values, time and frame count.

#include "engine/core/core.h"

#include <nlohmann/json.hpp>

namespace eng {
class PreferencesStore;
}

namespace app {

nlohmann::json captureState(eng::Engine& engine, const eng::PreferencesStore* prefs);

}  // namespace app

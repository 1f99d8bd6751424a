#pragma once
// A loaded scene: its root objects and the settings its file carries. The build list maps
// scene names to files and indices.

#include "engine/core/result.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct Scene {
    std::string name;
    /// File the scene was read from (empty for scenes built in code).
    std::string path;
    /// Position in the build list, or -1 for a scene opened from a path.
    int buildIndex = -1;
    std::vector<std::shared_ptr<GameObject>> roots;
    /// Scene-wide settings from the file ("ambient" light colour and the like).
    nlohmann::json settings = nlohmann::json::object();
};

struct BuildEntry {
    std::string name;
    std::string path;  ///< scene file, relative to the content folder or absolute
};

/// Result of reading a scene file: a complete scene, or a failure naming file and field.
using SceneLoadResult = Result<std::unique_ptr<Scene>>;

/// Reads a scene file into detached objects; supplied by the data module.
using SceneReader = std::function<SceneLoadResult(const BuildEntry& entry)>;

}  // namespace eng

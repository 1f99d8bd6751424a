#pragma once
// Internal: the asset loader of "Material" files, registered by registerRenderComponents.

#include "engine/core/fields.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng::render_detail {

/// Reads content/assets/<name>.json into a Material; raises LoadError naming the file.
std::shared_ptr<Asset> loadMaterial(const std::string& name, const std::filesystem::path& file);

}  // namespace eng::render_detail

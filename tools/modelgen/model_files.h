#pragma once
// The generated models as files below a content folder (its models/ folder).

#include <filesystem>
#include <string>
#include <vector>

namespace modelgen {

/// The one command that rewrites the committed models.
inline constexpr const char* kRewriteCommand = "./build/truckgame-modelgen --out content/";

/// Writes every model to <contentDir>/models/; the number written.
size_t writeModels(const std::filesystem::path& contentDir);
/// One line per model file that is missing or differs from what the generator makes, and
/// per .glb file in models/ the generator does not make.
std::vector<std::string> differences(const std::filesystem::path& contentDir);

}  // namespace modelgen

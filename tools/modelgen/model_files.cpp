/*
 * Writes the generated models to disk, or compares them with the files there. Both functions build
 * the whole set in memory through allModels and walk it in file name order, using the same folder,
 * so a file written by one can be compared byte for byte by the other.
 */
#include "tools/modelgen/model_files.h"

#include "tools/modelgen/catalogue.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace modelgen {

namespace fs = std::filesystem;

size_t writeModels(const fs::path& contentDir) {
    const fs::path dir = contentDir / "models";
    fs::create_directories(dir);
    const auto models = allModels();
    for (const auto& [name, bytes] : models) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
    }
    return models.size();
}

std::vector<std::string> differences(const fs::path& contentDir) {
    const fs::path dir = contentDir / "models";
    const auto models = allModels();
    std::vector<std::string> out;
    for (const auto& [name, bytes] : models) {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) {
            out.push_back("missing: models/" + name);
            continue;
        }
        const std::string present((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (present != bytes) out.push_back("differs: models/" + name);
    }
    // Without the folder each model is already listed as missing; the test keeps
    // directory_iterator from throwing on a path that does not exist.
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".glb" && !models.contains(entry.path().filename().string()))
                out.push_back("not generated: models/" + entry.path().filename().string());
    return out;
}

}  // namespace modelgen

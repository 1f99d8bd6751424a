#include "engine/audio/audio.h"

#include "engine/data/content.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace eng {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

/// Clip names come from scene files: keep them inside the sounds folder.
bool isSafeName(const std::string& name) {
    const fs::path p(name);
    if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::string AudioClips::directory() { return ContentRoot::resolve(kSoundsFolder).string(); }

Result<std::shared_ptr<AudioClip>> AudioClips::get(const std::string& name) {
    if (!isSafeName(name))
        return fail(fmt::format("audio clip '{}': not a name inside the sounds folder", name));
    // Keyed by the folder as well, so a content root set later never serves a clip of the old one.
    const std::string folder = directory();
    const fs::path base = fs::path(folder) / name;
    const std::string key = base.string();
    if (auto it = cache().find(key); it != cache().end()) return it->second;

    for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = base;
        file += ext;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        Result<std::shared_ptr<AudioClip>> load = loadFile(name, file.string());
        if (load) cache()[key] = *load;
        return load;
    }
    return fail(fmt::format("audio clip '{}': no {}.wav or {}.ogg in {}", name, name, name, folder));
}

void AudioClips::clearCache() { cache().clear(); }

}  // namespace eng

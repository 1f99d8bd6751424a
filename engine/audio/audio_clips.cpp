#include "engine/audio/audio.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string defaultDirectory() { return std::string(TRUCK_CONTENT_DIR) + "/sounds"; }

std::string& directoryRef() {
    static std::string dir = defaultDirectory();
    return dir;
}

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

void AudioClips::setDirectory(std::string directory) {
    directoryRef() = std::move(directory);
    clearCache();
}

const std::string& AudioClips::directory() { return directoryRef(); }

AudioClipLoad AudioClips::get(const std::string& name) {
    if (auto it = cache().find(name); it != cache().end()) return {it->second, {}};
    if (!isSafeName(name))
        return {nullptr, fmt::format("audio clip '{}': not a name inside the sounds folder", name)};

    const fs::path base = fs::path(directory()) / name;
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = base;
        file += ext;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        AudioClipLoad load = loadFile(name, file.string());
        if (load.clip) cache()[name] = load.clip;
        return load;
    }
    return {nullptr, fmt::format("audio clip '{}': no {}.wav or {}.ogg in {}", name, name, name, directory())};
}

void AudioClips::clearCache() { cache().clear(); }

}  // namespace eng

/*
 * Keeps the window settings in a small JSON file between runs. On loading, a missing key keeps its
 * default, while a damaged file or a wrong type puts every setting back to its default. Saving
 * writes the same keys to a temporary file that then takes the old one's place, so a key has to be
 * spelt alike in both functions.
 */
#include "app/desktop/desktop_settings.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace app {

namespace {

/// `key` of `j` into `out` when present; an error naming the key when its type is wrong.
void read(const nlohmann::json& j, const char* key, int& out) {
    if (!j.contains(key)) return;
    // A JSON number written with a fraction is refused even when its value is whole: 1280.0 fails
    // where 1280 passes.
    if (!j.at(key).is_number_integer())
        throw std::runtime_error(fmt::format("field `{}` is not a whole number", key));
    out = j.at(key).get<int>();
}
void read(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_boolean())
        throw std::runtime_error(fmt::format("field `{}` is not true or false", key));
    out = j.at(key).get<bool>();
}

void read(const nlohmann::json& j, const char* key, eng::ShadowSetting& out) {
    if (!j.contains(key)) return;
    const std::optional<eng::ShadowSetting> setting =
        j.at(key).is_string() ? eng::parseShadowSetting(j.at(key).get<std::string>()) : std::nullopt;
    if (!setting)
        throw std::runtime_error(fmt::format("field `{}` is not \"auto\", \"map\" or \"round\"", key));
    out = *setting;
}

const char* shadowWord(eng::ShadowSetting setting) {
    switch (setting) {
        case eng::ShadowSetting::Map: return "map";
        case eng::ShadowSetting::Round: return "round";
        case eng::ShadowSetting::Auto: break;
    }
    return "auto";
}

}  // namespace

DesktopSettings loadDesktopSettings(const std::filesystem::path& file) {
    DesktopSettings s;
    std::ifstream in(file);
    // A file that cannot be opened gives the defaults without a warning.
    if (!in) return s;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // Filled apart from `s` so that a fault halfway leaves no mixture: a good width of 1600
        // followed by a height of "tall" gives 1280 by 720.
        DesktopSettings stored;
        read(j, "width", stored.width);
        read(j, "height", stored.height);
        read(j, "fullScreen", stored.fullScreen);
        read(j, "pauseInBackground", stored.pauseInBackground);
        read(j, "hideTouchControls", stored.hideTouchControls);
        read(j, "shadows", stored.shadows);
        // A stored 320 by 900 becomes 640 by 900; zero and negative sizes are raised too.
        stored.width = std::max(stored.width, DesktopSettings::kMinWidth);
        stored.height = std::max(stored.height, DesktopSettings::kMinHeight);
        s = stored;
    } catch (const std::exception& e) {
        eng::logWarning("{}: {}; using the default window settings", file.string(), e.what());
    }
    return s;
}

eng::Status saveDesktopSettings(const std::filesystem::path& file, const DesktopSettings& s) {
    const nlohmann::json j = {{"width", s.width},
                              {"height", s.height},
                              {"fullScreen", s.fullScreen},
                              {"pauseInBackground", s.pauseInBackground},
                              {"hideTouchControls", s.hideTouchControls},
                              {"shadows", shadowWord(s.shadows)}};
    const std::string text = j.dump(2) + "\n";
    // The temporary file lies beside the target, since rename replaces a file in one step only
    // within one file system.
    const std::filesystem::path temp = file.string() + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return eng::fail(fmt::format("cannot write '{}'", temp.string()));
    // A short write counts as a failure. The fsync comes before the rename so that the final name
    // does not point at contents still on their way to the disk.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // After a failed write the rename is not tried, so the old settings stay in place.
    if (!written || std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return eng::fail(fmt::format("cannot write '{}'", file.string()));
    }
    return eng::ok();
}

std::filesystem::path desktopSettingsFile(const std::filesystem::path& dataDir) {
    return dataDir / "window.json";
}

}  // namespace app

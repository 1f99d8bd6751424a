/*
 * Builds the generated files in memory as a map from relative path to text, then either writes
 * that map or compares it with what is on disk. generate() fills the map, and writeFiles() and
 * differences() both take it, so a check compares the very bytes that a write would produce.
 */
#include "tools/levelgen/generator.h"

#include "tools/levelgen/cut_scenes.h"
#include "tools/levelgen/gameplay_scene.h"
#include "tools/levelgen/json_text.h"
#include "tools/levelgen/level_layout.h"
#include "tools/levelgen/scenery.h"
#include "tools/levelgen/story_layout.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace levelgen {

namespace fs = std::filesystem;

// Modes count from 1, as in the paths. Each level file holds one root object in its "objects"
// list. Two courses with the same level number would share a path, and the later one would replace
// the earlier.
Files generate(const std::vector<Course>& courses) {
    Files files;
    for (int mode = 1; mode <= kModeCount; ++mode)
        for (const Course& c : courses)
            files[levelFile(mode, c.level)] =
                render(json{{"objects", json::array({levelObject(c, mode).j})}});
    files["levels/story.json"] = render(storyFile(courses));
    files["levels/cut_scenes.json"] = render(cutScenesFile());
    files["levels/environment.json"] = render(environmentFile(courses));
    files["scenes/gameplay.json"] = render(sceneFile(courses));
    return files;
}

void writeFiles(const Files& files, const fs::path& contentDir) {
    for (const auto& [relative, text] : files) {
        const fs::path path = contentDir / relative;
        fs::create_directories(path.parent_path());
        fs::path temporary = path;
        temporary += ".tmp";
        {
            // Binary mode keeps each newline as a single byte on every platform, which the exact
            // comparison in differences() relies on.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << text;
            // Closing before the test flushes the buffer, so a full disk is noticed here; the
            // throw then comes before the rename and the old file stays as it was.
            out.close();
            if (!out) throw std::runtime_error(fmt::format("{}: cannot be written", temporary.string()));
        }
        fs::rename(temporary, path);
    }
}

namespace {

// No value means the file could not be opened; an empty file gives an empty string, so the two are
// reported differently.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<std::string> differences(const Files& files, const fs::path& contentDir) {
    std::vector<std::string> out;
    for (const auto& [relative, text] : files) {
        const auto onDisk = readFile(contentDir / relative);
        if (!onDisk)
            out.push_back(fmt::format("{}: missing", relative));
        else if (*onDisk != text)
            out.push_back(fmt::format("{}: differs from what the generator writes", relative));
    }
    // The second pass goes the other way, from disk to map, to find level files that no longer
    // belong to any course.
    const fs::path levels = contentDir / "levels";
    if (fs::is_directory(levels))
        for (const auto& entry : fs::recursive_directory_iterator(levels)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Map keys use forward slashes, so the path found on disk is brought to that form
            // before the lookup.
            const std::string relative = fs::relative(entry.path(), contentDir).generic_string();
            if (relative != kCourseFile && !files.count(relative))
                out.push_back(fmt::format(
                    "{}: not written by the generator (left from an older course list?)", relative));
        }
    return out;
}

}  // namespace levelgen

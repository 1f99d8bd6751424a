#pragma once
// Where the game's data files live. Scene, include, prefab and asset paths in content
// files are relative to this folder, so the same files work from the build tree and from
// an installed game.

#include <filesystem>
#include <string>

namespace eng {

class ContentRoot {
public:
    /// The content folder: TRUCK_CONTENT_DIR (the source tree's content/) unless `set` chose
    /// another one.
    static std::filesystem::path path();
    /// Points every later look-up at `root` (an installed game's data folder, a test's
    /// fixtures). Thread-safe, but meant to be called before anything is loaded.
    static void set(const std::filesystem::path& root);
    /// Back to TRUCK_CONTENT_DIR.
    static void reset();

    /// `relative` below the content folder; an absolute path is returned unchanged.
    static std::filesystem::path resolve(const std::filesystem::path& relative);
    /// A short name for messages: "content/scenes/gameplay.json" for a file below the
    /// content folder (its last folder name, then the relative path), else the path as given.
    static std::string label(const std::filesystem::path& file);
    /// True if `relative` is a plain relative path that stays inside the content folder
    /// (no root, no ".." that climbs above it, no empty name). Paths written inside content
    /// files must pass this, so a data file never reaches outside the game's data.
    static bool isContained(const std::string& relative);
};

}  // namespace eng

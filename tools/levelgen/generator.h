#pragma once
// The level generator: from the course data it makes the level scene file and every file it
// includes below content/levels/, and writes them or compares them with what is on disk.

#include "tools/levelgen/course.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelgen {

/// The course data file, below the content folder.
inline constexpr const char* kCourseFile = "levels/courses.json";

/// The documented command that rewrites the generated files from the repository's root.
inline constexpr const char* kRewriteCommand = "./build/truckgame-levelgen --out content/";

/// Generated files: their text by path below the content folder ("levels/mode1/level_03.json").
using Files = std::map<std::string, std::string>;

/// Every generated file for these courses.
Files generate(const std::vector<Course>& courses);

/// Writes the files below `contentDir`, each through a temporary file renamed over the old
/// one, so an interrupted run never leaves a half-written file.
void writeFiles(const Files& files, const std::filesystem::path& contentDir);

/// What differs between the files and `contentDir`, one line per file: files that differ or
/// are missing, and JSON files below levels/ that the generator does not write (other than
/// the course data). Empty when everything matches.
std::vector<std::string> differences(const Files& files, const std::filesystem::path& contentDir);

}  // namespace levelgen

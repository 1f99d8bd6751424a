#pragma once
// Reading the course data file (content/levels/courses.json): one entry per level, in level
// order. content/levels/README.md describes its fields for level designers.

#include "tools/levelgen/course.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelgen {

/// A course file that cannot be read or does not describe courses. The message names the
/// file and the field: "content/levels/courses.json: levels[2].approach[1]: expects [x, z] ...".
struct CourseFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The courses of a parsed course file; `label` names the file in error messages.
std::vector<Course> parseCourses(const nlohmann::json& doc, const std::string& label);

/// Reads and parses the course file at `path`.
std::vector<Course> readCourses(const std::filesystem::path& path);

}  // namespace levelgen

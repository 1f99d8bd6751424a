#pragma once
// The levels of the real content, for tests that run over every one of them. The course data
// (content/levels/courses.json) has one entry per level, and the level generator writes each
// of them once for every mode (content/levels/README.md), so the levels a test visits follow
// the content: a level added to the course data is visited without a change here.

#include "tools/levelgen/course_file.h"
#include "tools/levelgen/gameplay_scene.h"
#include "tools/levelgen/generator.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace level_testing {

/// One level of one mode: what `--mode M --level N` opens.
struct LevelCase {
    int mode;
    int level;
};

/// "Mode1Level03": a case as a test name, and as gtest prints it.
inline std::string levelCaseName(const LevelCase& c) {
    return fmt::format("Mode{}Level{:02}", c.mode, c.level);
}
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << levelCaseName(c); }

/// Names the cases of an INSTANTIATE_TEST_SUITE_P over LevelCase by levelCaseName.
struct LevelCaseNames {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return levelCaseName(info.param);
    }
};

/// The level numbers of the course data, in order. Throws (which stops the test program
/// before any test runs) when the course data cannot be read or lists no level: a test over
/// every level must not pass by visiting none.
inline const std::vector<int>& contentLevels() {
    static const std::vector<int> levels = [] {
        const std::string file = std::string(TRUCK_CONTENT_DIR) + "/" + levelgen::kCourseFile;
        std::vector<int> numbers;
        for (const levelgen::Course& course : levelgen::readCourses(file)) numbers.push_back(course.level);
        if (numbers.empty()) throw std::runtime_error(file + ": the course data lists no level");
        return numbers;
    }();
    return levels;
}

/// Every level of every mode, mode by mode in level order.
inline std::vector<LevelCase> everyLevel() {
    std::vector<LevelCase> all;
    for (int mode = 1; mode <= levelgen::kModeCount; ++mode)
        for (const int level : contentLevels()) all.push_back({mode, level});
    return all;
}

}  // namespace level_testing

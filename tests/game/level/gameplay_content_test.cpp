// The committed level scene files are exactly what the level generator writes from the
// committed course data.
#include "tools/levelgen/course_file.h"
#include "tools/levelgen/generator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(GamePlayContent, CommittedFilesMatchTheGenerator) {
    const fs::path content = TRUCK_CONTENT_DIR;
    const auto files = levelgen::generate(levelgen::readCourses(content / levelgen::kCourseFile));
    for (const std::string& difference : levelgen::differences(files, content))
        ADD_FAILURE() << "content/" << difference << "; the level files are written from content/"
                      << levelgen::kCourseFile << ", rewrite them with: " << levelgen::kRewriteCommand;
}

}  // namespace

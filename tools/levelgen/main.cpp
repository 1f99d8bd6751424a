// truckgame-levelgen: writes the level scene and the level files below the content folder
// from the course data in it (levels/courses.json), or with --check only compares them.
#include "tools/levelgen/course_file.h"
#include "tools/levelgen/generator.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    CLI::App cli{"Writes the level scene and level files of the truck game from its course data."};
    std::string out = "content";
    std::string courses;
    bool check = false;
    cli.add_option("--out", out, "The content folder to write into (default: content)");
    cli.add_option("--courses", courses, "The course data file (default: OUT/levels/courses.json)");
    cli.add_flag("--check", check, "Only compare: list the files that differ and exit 1 if any do");
    CLI11_PARSE(cli, argc, argv);

    try {
        const fs::path contentDir(out);
        const fs::path courseFile = courses.empty() ? contentDir / levelgen::kCourseFile : fs::path(courses);
        const levelgen::Files files = levelgen::generate(levelgen::readCourses(courseFile));
        if (check) {
            const auto diffs = levelgen::differences(files, contentDir);
            for (const std::string& d : diffs) fmt::print(stderr, "{}\n", d);
            if (!diffs.empty()) {
                fmt::print(stderr, "rewrite them with: {}\n", levelgen::kRewriteCommand);
                return 1;
            }
            fmt::print("{} files match {}\n", files.size(), courseFile.string());
            return 0;
        }
        levelgen::writeFiles(files, contentDir);
        fmt::print("wrote {} files below {} from {}\n", files.size(), contentDir.string(),
                   courseFile.string());
        // Files of levels no longer in the course data are left for the designer to remove.
        for (const std::string& d : levelgen::differences(files, contentDir)) fmt::print(stderr, "{}\n", d);
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "truckgame-levelgen: {}\n", e.what());
        return 1;
    }
}

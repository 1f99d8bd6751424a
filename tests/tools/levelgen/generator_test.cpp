// The generator and its program: what it writes compares equal to itself, and a level file
// edited by hand, removed or left over is found, with the command that rewrites the files.
#include "tools/levelgen/course_file.h"
#include "tools/levelgen/generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests only read or copy this file. Edits go to the copy in the fixture's folder or to the
// courses in memory.
const fs::path kCommittedCourses = fs::path(TRUCK_CONTENT_DIR) / levelgen::kCourseFile;

// An exit code of -1 means that the program could not be started or did not exit normally.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// The command passes through the shell, so a path inside `arguments` must arrive already quoted.
// The redirection folds standard error into the captured output.
ToolRun runLevelgen(const std::string& arguments) {
    const std::string command = std::string("'") + TRUCK_LEVELGEN_BINARY + "' " + arguments + " 2>&1";
    ToolRun r;
    // The deleter closes the pipe if appending to the output throws; the normal path closes it by
    // hand below to get the status.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, so the program can write all its output before the pipe is
    // closed.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        r.output.append(buffer.data(), n);
    // release() gives up ownership first, otherwise the deleter would close the same pipe a second
    // time. pclose returns a wait status, not the exit code, hence the macros on the next line.
    const int status = ::pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// A content folder of its own holding the course data and what the generator writes from it.
class GeneratedContent : public ::testing::Test {
protected:
    // The process id and the test name give every test its own folder. remove_all clears what an
    // interrupted run with the same id may have left.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("levelgen-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // copy_file does not create folders, so this one has to exist before the course data is
        // copied.
        fs::create_directories(dir / "levels");
        fs::copy_file(kCommittedCourses, dir / levelgen::kCourseFile);
        files = levelgen::generate(levelgen::readCourses(dir / levelgen::kCourseFile));
        levelgen::writeFiles(files, dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens in append mode, so the existing text stays and the file differs only by `text`. The
    // stream closes at the end of the statement, before anything compares the file.
    void append(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative, std::ios::app | std::ios::binary) << text;
    }

    fs::path dir;
    levelgen::Files files;
};

TEST_F(GeneratedContent, WrittenFilesMatchAndNoTemporaryIsLeft) {
    EXPECT_THAT(levelgen::differences(files, dir), IsEmpty());
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// The added space leaves the JSON's meaning as it was, so this edit is found only if the text
// itself is compared.
TEST_F(GeneratedContent, EditedMissingAndLeftoverFilesAreEachNamed) {
    append("levels/mode2/level_07.json", " ");
    fs::remove(dir / "levels/story.json");
    fs::copy_file(dir / "levels/mode1/level_15.json", dir / "levels/mode1/level_16.json");
    // ElementsAre also fixes the order: the edited and the missing file come first, the leftover
    // last.
    EXPECT_THAT(levelgen::differences(files, dir),
                ElementsAre(HasSubstr("levels/mode2/level_07.json: differs"),
                            HasSubstr("levels/story.json: missing"),
                            HasSubstr("levels/mode1/level_16.json: not written by the generator")));
}

TEST_F(GeneratedContent, CheckFailsOnAHandEditWithTheRewriteCommandAndTheWriteRepairsIt) {
    const std::string out = "--out '" + dir.string() + "'";
    // Shows that the untouched folder passes, so the exit code of 1 below comes from the edit.
    EXPECT_EQ(runLevelgen(out + " --check").exitCode, 0);
    append("scenes/gameplay.json", "\n");
    const ToolRun check = runLevelgen(out + " --check");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.output, HasSubstr("scenes/gameplay.json: differs"));
    EXPECT_THAT(check.output, HasSubstr(levelgen::kRewriteCommand));

    const ToolRun write = runLevelgen(out);
    EXPECT_EQ(write.exitCode, 0) << write.output;
    EXPECT_THAT(levelgen::differences(files, dir), IsEmpty());
}

TEST_F(GeneratedContent, ProgramNamesTheFieldOfABadCourseFileAndWritesNothing) {
    const fs::path courses = dir / levelgen::kCourseFile;
    std::ofstream(courses, std::ios::trunc) << R"({"levels": [{"level": 1, "approach": [[0, 0], "up"]}]})";
    // With this file removed, a program that wrote anyway would put it back, which the last check
    // would notice.
    fs::remove(dir / "scenes/gameplay.json");
    const ToolRun run = runLevelgen("--out '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(courses.string() + ": levels[0].approach[1]: expects [x, z]"));
    EXPECT_FALSE(fs::exists(dir / "scenes/gameplay.json"));
}

TEST(Generator, StoryLevelWithoutItsTrafficRunIsRefusedNamingTheLevel) {
    auto courses = levelgen::readCourses(kCommittedCourses);
    // Only the list in memory changes. Index 3 holds level 4 because the course file lists its
    // levels in order from 1.
    courses[3].traffic.reset();  // level 4
    try {
        levelgen::generate(courses);
        FAIL() << "generated a story without level 4's traffic truck";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("level 4 needs a traffic run"));
    }
}

}  // namespace

// Reading the course data: a malformed course file is refused with a message that names the
// file and the field, and the optional pieces of a level come through as written.
#include "tools/levelgen/course_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using levelgen::CourseFileError;
using levelgen::parseCourses;
using ::testing::HasSubstr;

// One malformed file and the complaint it must produce. The text itself has to be valid JSON: the
// test catches only CourseFileError, so a parse error from the JSON library would fail the case
// instead of matching it.
struct BadCourseFile {
    // Becomes the last part of the test's name, so it must be unique among the cases and use only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* message;  ///< part of the error, after "courses.json: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCourseFile. Failures then show the case's name.
void PrintTo(const BadCourseFile& c, std::ostream* os) { *os << c.name; }

class CourseFileRefuses : public ::testing::TestWithParam<BadCourseFile> {};

TEST_P(CourseFileRefuses, NamingTheFileAndTheField) {
    const BadCourseFile& c = GetParam();
    try {
        parseCourses(nlohmann::json::parse(c.text), "courses.json");
        // Reached only when the parser throws nothing, which means the malformed text was taken as
        // good.
        FAIL() << "accepted " << c.text;
    } catch (const CourseFileError& e) {
        // A substring match lets a case give just the start of the complaint, as PointAsText does
        // by leaving out the offending value.
        EXPECT_THAT(e.what(), HasSubstr(std::string("courses.json: ") + c.message));
    }
}

// Each text should hold a single fault, since only the first one thrown is seen. Indexes in the
// messages count from 0 while level numbers count from 1: in LevelsOutOfOrder the second entry,
// levels[1], says 3 where 2 is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseFileRefuses,
    ::testing::Values(
        BadCourseFile{"NotAnObject", R"([1, 2])", "top level: expects an object"},
        BadCourseFile{"NoLevels", R"({"levels": []})", "levels: expects a list"},
        BadCourseFile{"UnknownTopLevelKey", R"({"level": []})", "top level: unknown field `level`"},
        BadCourseFile{"LevelsOutOfOrder",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]]},
                                     {"level": 3, "approach": [[0, 0], [0, 9]]}]})",
                      "levels[1].level: expects 2"},
        BadCourseFile{"MissingApproach", R"({"levels": [{"level": 1}]})",
                      "levels[0]: missing field `approach`"},
        BadCourseFile{"ApproachOfOnePoint", R"({"levels": [{"level": 1, "approach": [[0, 0]]}]})",
                      "levels[0].approach: needs at least 2 points, got 1"},
        BadCourseFile{"PointWithThreeNumbers",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9, 1]]}]})",
                      "levels[0].approach[1]: expects [x, z] in metres, got [0,9,1]"},
        BadCourseFile{"PointAsText",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]], "haul": [["a", 1]]}]})",
                      "levels[0].haul[0]: expects [x, z]"},
        BadCourseFile{"MisspelledPiece",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]], "thunder": [0, 5]}]})",
                      "levels[0]: unknown field `thunder`"},
        BadCourseFile{"BayYawAsText",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]], "bay": {"yaw": "east"}}]})",
                      "levels[0].bay.yaw: expects a number"},
        BadCourseFile{
            "TrafficWithoutEnd",
            R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]], "traffic": {"from": [0, 1]}}]})",
            "levels[0].traffic: missing field `to`"},
        BadCourseFile{"TrafficOfNoTime",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 9]],
                                      "traffic": {"from": [0, 1], "to": [0, 5], "seconds": 0}}]})",
                      "levels[0].traffic.seconds: must be more than 0"},
        // The line would freeze the truck before it reaches the drop point and its finish camera.
        BadCourseFile{"FinishLineOnALevelWithABay",
                      R"({"levels": [{"level": 1, "approach": [[0, 0], [0, 100]], "bay": {"yaw": 0},
                                      "haul": [[0, 150], [0, 300]], "objects": {"finish": 20}}]})",
                      "levels[0].objects.finish: a level with a bay ends at its drop point"}),
    [](const ::testing::TestParamInfo<BadCourseFile>& p) { return std::string(p.param.name); });

TEST(CourseFile, ReadsTheOptionalPiecesOfALevel) {
    const auto courses = parseCourses(nlohmann::json::parse(R"({"levels": [
        {"level": 1, "approach": [[0, 0], [0, 30], [40, 30]], "bay": {"yaw": 90}, "haul": [[40, 60]],
         "thunderZone": [0, 10], "runZone": [3, 4], "traffic": {"from": [1, 2], "to": [5, 6]}},
        {"level": 2, "approach": [[0, 0], [0, 80]]}]})"),
                                      "courses.json");
    // Fatal on a wrong count, because the lines below index both courses.
    ASSERT_EQ(courses.size(), 2u);
    const auto& first = courses[0];
    EXPECT_TRUE(first.hasBay);
    EXPECT_EQ(first.bayYaw, 90.0f);
    EXPECT_EQ(first.haul, (std::vector<glm::vec2>{{40, 60}}));
    EXPECT_EQ(first.thunderZone, glm::vec2(0, 10));
    EXPECT_EQ(first.runZone, glm::vec2(3, 4));
    ASSERT_TRUE(first.traffic);
    EXPECT_EQ(first.traffic->to, glm::vec2(5, 6));
    EXPECT_EQ(first.traffic->seconds, 10.0);  // a run without its time takes the default
    // The approach gives 30 from (0, 0) to (0, 30) and 40 on to (40, 30). The haul carries on from
    // the approach's end, adding 30 to (40, 60), so the length is 100.
    EXPECT_EQ(levelgen::courseLength(first), 30.0f + 40.0f + 30.0f);
    // With a haul, the drop point is the haul's last point.
    EXPECT_EQ(levelgen::dropOf(first), glm::vec2(40, 60));

    const auto& second = courses[1];
    EXPECT_FALSE(second.hasBay);
    EXPECT_FALSE(second.thunderZone || second.runZone || second.traffic);
    // With no haul, the drop point falls back to the approach's last point.
    EXPECT_EQ(levelgen::dropOf(second), glm::vec2(0, 80));
}

TEST(CourseFile, FileThatIsNotJsonOrMissingIsNamed) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from sharing the file.
    const fs::path file =
        fs::temp_directory_path() / ("levelgen-courses-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // readCourses opens it.
    std::ofstream(file) << "{\"levels\": [";
    try {
        levelgen::readCourses(file);
        // Not FAIL, which would return here and skip both the removal and the missing-file check.
        ADD_FAILURE() << "accepted a truncated file";
    } catch (const CourseFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string() + ": not valid JSON"));
    }
    // Cleans up and also sets up the second half: the same path now names a file that does not
    // exist.
    fs::remove(file);
    try {
        levelgen::readCourses(file);
        ADD_FAILURE() << "read a missing file";
    } catch (const CourseFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string() + ": cannot be read"));
    }
}

}  // namespace

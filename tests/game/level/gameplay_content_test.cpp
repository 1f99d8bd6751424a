// The checked-in level scene files are exactly what the generator writes.
#include "tests/game/level/gameplay_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = TRUCK_CONTENT_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GamePlayContent, CheckedInFilesMatchTheGenerator) {
    const auto files = gameplay_content::generate();
    const bool write = std::getenv("TRUCK_WRITE_CONTENT") != nullptr;
    for (const auto& [relative, doc] : files) {
        const fs::path path = kContent / relative;
        const std::string wanted = gameplay_content::render(doc);
        if (write) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << wanted;
            continue;
        }
        EXPECT_EQ(readFile(path), wanted) << path << " differs from the generator; regenerate with "
                                          << "TRUCK_WRITE_CONTENT=1 game_tests --gtest_filter='GamePlayContent.*'";
    }
    // No stale level file is left behind.
    std::set<std::string> generated;
    for (const auto& [relative, doc] : files) generated.insert(relative);
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "levels")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), kContent).generic_string();
        EXPECT_TRUE(generated.count(relative)) << relative << " is not written by the generator";
    }
}

}  // namespace

// Content that expands or weighs past a limit must not take the game down: a scene that
// multiplies into more objects than kMaxSceneObjects stops as the count passes it, and a
// file larger than kMaxContentFileBytes is refused before it is read, each a load error
// naming the file.

#include "data_test_components.h"
#include "engine/data/json_file.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

#include <fstream>

namespace eng::datatest {
namespace {

namespace fs = std::filesystem;

class ContentLimits : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        ContentRoot::set(base / "content");
    }
    void write(const std::string& relative, const std::string& text) {
        const fs::path file = base / "content" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    /// A file of `bytes` bytes, written sparse so the test stays cheap.
    void writeOfSize(const std::string& relative, std::uintmax_t bytes) {
        write(relative, R"({"objects": []})");
        fs::resize_file(base / "content" / relative, bytes);
    }
    SceneLoadResult read(const std::string& relative) { return readScene({"Big", relative}); }

    testsupport::TempDir base{"limits"};
};

std::string name(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

struct Expansion {
    const char* name;
    /// Writes file i of a chain, each using the next one twice.
    std::string (*file)(int i, int last);
    const char* path;  ///< where file i lives, "{}" standing for its number
    const char* failingFile;
};

std::string pathOf(const char* pattern, int i) {
    std::string p = pattern;
    return p.replace(p.find("{}"), 2, name(i));
}

const Expansion kExpansions[] = {
    {"IncludesEachUsingTheNextTwice",
     [](int i, int last) -> std::string {
         if (i == last) return R"({"objects": [{"name": "Leaf"}]})";
         const std::string next = pathOf("levels/x{}.json", i + 1);
         return R"({"objects": [{"include": ")" + next + R"("}, {"include": ")" + next + R"("}]})";
     },
     "levels/x{}.json", "content/levels/x20.json"},
    {"PrefabsEachPlacingTheNextTwice",
     [](int i, int last) -> std::string {
         if (i == last) return R"({"object": {"name": "Leaf"}})";
         const std::string next = pathOf("prefabs/p{}.json", i + 1);
         return R"({"object": {"name": "P", "children": [{"prefab": ")" + next + R"("}, {"prefab": ")" +
                next + R"("}]}})";
     },
     "prefabs/p{}.json", "content/prefabs/p20.json"},
};

class ContentExpansion : public ContentLimits, public ::testing::WithParamInterface<Expansion> {};

TEST_P(ContentExpansion, PastTheObjectLimitIsAnErrorNamingTheFile) {
    // 21 files, 2^20 (over a million) objects once expanded.
    const Expansion& c = GetParam();
    constexpr int kLast = 20;
    for (int i = 0; i <= kLast; ++i) write(pathOf(c.path, i), c.file(i, kLast));
    const bool prefabs = std::string(c.path).starts_with("prefabs");
    write("scenes/big.json", std::string(R"({"objects": [{")") + (prefabs ? "prefab" : "include") +
                                 R"(": ")" + pathOf(c.path, 0) + R"("}]})");
    const SceneLoadResult r = read("scenes/big.json");
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error(), ::testing::StartsWith(std::string(c.failingFile) + ": "));
    EXPECT_THAT(r.error(), ::testing::EndsWith("more than 200000 objects, counting includes and prefabs"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentExpansion, ::testing::ValuesIn(kExpansions),
                         [](const ::testing::TestParamInfo<Expansion>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ContentLimits, ManyObjectsBelowTheLimitLoad) {
    // 2^12 leaves through 13 files, each including the next twice.
    constexpr int kLast = 12;
    for (int i = 0; i <= kLast; ++i) write(pathOf("levels/x{}.json", i), kExpansions[0].file(i, kLast));
    write("scenes/wide.json", R"({"objects": [{"include": "levels/x00.json"}]})");
    const SceneLoadResult r = read("scenes/wide.json");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ((*r)->roots.size(), 4096u);
}

TEST_F(ContentLimits, SceneFilePastTheByteLimitIsRefusedNamingTheFile) {
    writeOfSize("scenes/huge.json", kMaxContentFileBytes + 1);
    const SceneLoadResult r = read("scenes/huge.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "content/scenes/huge.json: larger than 67108864 bytes");
}

TEST_F(ContentLimits, IncludedFilePastTheByteLimitIsRefusedNamingBothFiles) {
    writeOfSize("levels/huge.json", kMaxContentFileBytes + 1);
    write("scenes/s.json", R"({"objects": [{"include": "levels/huge.json"}]})");
    const SceneLoadResult r = read("scenes/s.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(
        r.error(),
        "content/scenes/s.json: include `levels/huge.json`: content/levels/huge.json: larger than 67108864 "
        "bytes");
}

}  // namespace
}  // namespace eng::datatest

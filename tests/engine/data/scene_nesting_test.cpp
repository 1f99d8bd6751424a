// Content nested without end must not take the game down: objects, settings, includes,
// prefabs and templates nested thousands deep are load errors naming the file and where
// the nesting went too deep, and content at the limit still loads.

#include "data_test_components.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

#include <fstream>

namespace eng::datatest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A content folder of generated files, removed at the end.
class GeneratedContent : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        ContentRoot::set(base / "content");
    }
    void TearDown() override { DataTest::TearDown(); }
    void write(const std::string& relative, const std::string& text) {
        // Callers pass paths such as "chain/0.json", so the folders in between are made first. The
        // stream is a temporary that closes at the end of its statement, which puts the text on
        // disk before a read.
        const fs::path file = base / "content" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    SceneLoadResult read(const std::string& relative) { return readScene({"Deep", relative}); }

    testsupport::TempDir base{"nesting"};
};

// An object with `depth` levels of single children below the root, as scene JSON.
std::string nestedObjects(int depth) {
    // Depth 2 gives N, N, Leaf: depth + 1 objects in all. Loops keep the test's own stack flat,
    // whatever the depth.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Counts steps down the first children, so a root without children gives 0. Siblings of a first
// child are ignored, which suits only single-child chains.
int depthOf(const GameObject& root) {
    int depth = 0;
    for (const GameObject* o = &root; !o->children().empty(); o = o->children().front()) ++depth;
    return depth;
}

TEST_F(GeneratedContent, ObjectsThousandsDeepAreAnErrorNamingFileAndPath) {
    // Each object adds two JSON levels, itself and its children array, so 5000 objects nest about
    // 10000 levels. The JSON limit of 1024 is hit, not the limit on objects, and the path is in
    // JSON keys and indices.
    write("scenes/deep.json", R"({"objects": [)" + nestedObjects(5000) + "]}");
    const SceneLoadResult r = read("scenes/deep.json");
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.error(), HasSubstr("content/scenes/deep.json: /objects/0/children/0/.../"));
    EXPECT_THAT(r.error(), HasSubstr("nested more than 1024 levels deep"));
}

TEST_F(GeneratedContent, ObjectsJustPastTheLimitAreAnErrorNamingTheObject) {
    // 256 N objects and the Leaf make 257, one too many. In JSON that is 515 levels, still below
    // 1024, so the object limit is the one that answers, with a path of object names.
    write("scenes/deep.json", R"({"objects": [)" + nestedObjects(kMaxSceneNesting) + "]}");
    const SceneLoadResult r = read("scenes/deep.json");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(),
              "content/scenes/deep.json: /N/N/N/.../N/N: objects, includes and prefabs nested more than 256 "
              "levels deep");
}

TEST_F(GeneratedContent, ObjectsAtTheLimitLoad) {
    // 255 N objects and the Leaf make exactly 256, the deepest scene that loads; depthOf then
    // counts the 255 steps between them.
    write("scenes/deep.json", R"({"objects": [)" + nestedObjects(kMaxSceneNesting - 1) + "]}");
    const SceneLoadResult r = read("scenes/deep.json");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(depthOf(*(*r)->roots.front()), kMaxSceneNesting - 1);
}

struct DeepSettings {
    const char* name;
    int depth;
    bool loads;
};

// GoogleTest finds this through the argument's namespace and prints the name on failure; otherwise
// it would dump the struct's bytes.
void PrintTo(const DeepSettings& c, std::ostream* os) { *os << c.name; }

class GeneratedSettings : public GeneratedContent, public ::testing::WithParamInterface<DeepSettings> {};

TEST_P(GeneratedSettings, AreCopiedOnlyWithinTheLimit) {
    const int depth = GetParam().depth;
    // Depth 3 would give [[[]]]. The file object and the settings object add two levels, so 1000
    // brackets reach 1002, within 1024.
    write("scenes/settings.json", R"({"settings": {"fog": )" + std::string(depth, '[') +
                                      std::string(depth, ']') + R"(}, "objects": []})");
    const SceneLoadResult r = read("scenes/settings.json");
    EXPECT_EQ(r.ok(), GetParam().loads) << r.error();
    if (!GetParam().loads) {
        EXPECT_THAT(r.error(),
                    HasSubstr("content/scenes/settings.json: /settings/fog/0/0/.../0/0: nested more "
                              "than 1024 levels deep"));
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Depths, GeneratedSettings,
                         ::testing::Values(DeepSettings{"WithinTheLimit", 1000, true},
                                           DeepSettings{"ThousandsDeep", 100000, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A chain of files, each placing the next one, `length` files long.
enum class Chain { Include, Prefab, Template };

// File i places file i + 1, and the last one holds a plain End object. With length 20, files 0 to
// 18 point onwards and file 19 ends the chain.
std::string chainFile(Chain kind, int i, int length) {
    const std::string next = "chain/" + std::to_string(i + 1) + ".json";
    const bool last = i + 1 == length;
    switch (kind) {
        case Chain::Include:
            return last ? R"({"objects": [{"name": "End"}]})"
                        : R"({"objects": [{"include": ")" + next + R"("}]})";
        case Chain::Prefab:
            return last ? R"({"object": {"name": "End"}})"
                        : R"({"object": {"name": "P", "children": [{"prefab": ")" + next + R"("}]}})";
        // The next file sits in a component's object field, so the chain deepens through
        // references to templates and not through children.
        case Chain::Template:
            return last
                       ? R"({"object": {"name": "End"}})"
                       : R"({"object": {"name": "T", "components": [{"type": "DtLink", "target": {"prefab": ")" +
                             next + R"("}}]}})";
    }
    return {};
}

struct ChainCase {
    const char* name;
    Chain kind;
    const char* scene;  // places chain/0.json
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class GeneratedChain : public GeneratedContent, public ::testing::WithParamInterface<ChainCase> {
protected:
    SceneLoadResult readChain(int length) {
        for (int i = 0; i < length; ++i)
            write("chain/" + std::to_string(i) + ".json", chainFile(GetParam().kind, i, length));
        write("scenes/chain.json", GetParam().scene);
        return read("scenes/chain.json");
    }
};

TEST_P(GeneratedChain, ThousandsOfFilesDeepIsAnError) {
    const SceneLoadResult r = readChain(2000);
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.error(), HasSubstr("content/chain/"));
    EXPECT_THAT(r.error(), HasSubstr("nested more than 256 levels deep"));
}

TEST_P(GeneratedChain, AShortChainLoads) {
    const SceneLoadResult r = readChain(20);
    EXPECT_TRUE(r.ok()) << r.error();
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeneratedChain,
    ::testing::Values(ChainCase{"Includes", Chain::Include, R"({"objects": [{"include": "chain/0.json"}]})"},
                      ChainCase{"Prefabs", Chain::Prefab, R"({"objects": [{"prefab": "chain/0.json"}]})"},
                      ChainCase{"Templates", Chain::Template,
                                R"({"objects": [{"name": "Holder", "components": [{"type": "DtLink",
                                    "target": {"prefab": "chain/0.json"}}]}]})"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GeneratedContent, DataAssetsThousandsDeepAreAFailedLoadNamingTheFile) {
    // Assets load through AssetLibrary instead of readScene, yet meet the same limit of 1024 JSON
    // levels. The name Deep leads to assets/Deep.json.
    write("assets/Deep.json", R"({"config": )" + std::string(50000, '[') + std::string(50000, ']') + "}");
    const auto deep = AssetLibrary::instance().tryLoad(DataAsset::kTypeName, "Deep");
    EXPECT_FALSE(deep);
    EXPECT_THAT(
        deep.error(),
        HasSubstr("content/assets/Deep.json: /config/0/0/0/.../0/0: nested more than 1024 levels deep"));
}

}  // namespace
}  // namespace eng::datatest

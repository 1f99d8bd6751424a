// The content folder: resolving paths, short labels for messages, and which paths written
// in content files are allowed.

#include "engine/data/content.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

class ContentRootTest : public ::testing::Test {
protected:
    // The content root is shared by the whole process, so a root set in one test would carry over
    // into the next without this.
    void TearDown() override { ContentRoot::reset(); }
};

TEST_F(ContentRootTest, DefaultsToTheBuildTreeContentFolder) {
    ContentRoot::reset();
    EXPECT_EQ(ContentRoot::path(), fs::path(TRUCK_CONTENT_DIR));
    // Also requires the build's content folder to be called "content", because labels begin with
    // the root folder's name.
    EXPECT_EQ(ContentRoot::label(ContentRoot::resolve("scenes/gameplay.json")),
              "content/scenes/gameplay.json");
}

TEST_F(ContentRootTest, ResolvesRelativePathsBelowTheRootAndKeepsAbsoluteOnes) {
    ContentRoot::set("/opt/truck/data");
    EXPECT_EQ(ContentRoot::path(), fs::path("/opt/truck/data"));
    EXPECT_EQ(ContentRoot::resolve("scenes/a.json"), fs::path("/opt/truck/data/scenes/a.json"));
    EXPECT_EQ(ContentRoot::resolve("/tmp/x.json"), fs::path("/tmp/x.json"));
}

TEST_F(ContentRootTest, LabelsFilesByTheRootFolderName) {
    struct Case {
        const char* root;
        const char* file;
        const char* label;
    };
    // A file below the root is shortened to the root's last folder plus the rest, after "..", "."
    // and a trailing slash are resolved. A file outside keeps its full path, even in a sibling
    // folder such as /opt/truck/other.
    const Case cases[] = {
        {"/opt/truck/data", "/opt/truck/data/scenes/a.json", "data/scenes/a.json"},
        {"/opt/truck/data/", "/opt/truck/data/levels/../scenes/a.json", "data/scenes/a.json"},
        {"/opt/truck/data", "/tmp/elsewhere.json", "/tmp/elsewhere.json"},
        {"/opt/truck/data", "/opt/truck/other/a.json", "/opt/truck/other/a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ContentRoot::set(c.root);
        EXPECT_EQ(ContentRoot::label(c.file), c.label);
    }
}

TEST_F(ContentRootTest, ContainedPathsStayInsideTheFolder) {
    struct Case {
        const char* path;
        bool contained;
    };
    // What counts is where the path ends after it is reduced: levels/x/../b.json stays inside,
    // levels/../../a.json does not. A path that reduces to the folder itself, such as "." or
    // "levels/..", names no file and is refused too. So is a backslash, even where nothing climbs.
    const Case cases[] = {
        {"scenes/a.json", true},
        {"a.json", true},
        {"levels/./b.json", true},
        {"levels/x/../b.json", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../a.json", false},
        {"levels/../../a.json", false},
        {"/etc/hostname", false},
        {"levels\\a.json", false},
        {"levels/..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRoot::isContained(c.path), c.contained) << "'" << c.path << "'";
}

}  // namespace
}  // namespace eng

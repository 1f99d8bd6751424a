/*
 * Loads animator controllers from JSON fixture files through the asset library. A good file must
 * give its states in file order, each with its clip, wrap mode and tracks. A bad file must give a
 * null result and a log line that names both the file and the faulty key. The log kept by the
 * fixture is what the error cases search.
 */
#include "engine/anim/anim.h"
#include "engine/core/log.h"
#include "engine/data/data.h"
#include "tests/support/fixture_content.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class AnimatorControllerTest : public ::testing::Test, protected testsupport::FixtureContent {
protected:
    // googletest builds a new fixture for each test, so the content folder and the component types
    // are set up before any load.
    AnimatorControllerTest() : FixtureContent("anim") { registerAnimComponents(); }
    bool logged(const std::string& a, const std::string& b) const {
        // Both fragments must be in the same line; a file name in one message and the fault in
        // another does not count.
        for (const auto& line : log->lines())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AnimatorControllerTest, LoadsStatesInOrderWithTheirClips) {
    auto c = AssetLibrary::instance().load<AnimatorController>("barrier");
    ASSERT_NE(c, nullptr);
    // An assertion, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_EQ(c->states[0].name, "GateDown");
    EXPECT_EQ(c->states[0].clip.wrap, AnimationClip::Wrap::Hold);
    EXPECT_EQ(c->states[2].clip.wrap, AnimationClip::Wrap::Loop);
    ASSERT_NE(c->find("GateUp"), nullptr);
    EXPECT_EQ(c->find("GateUp")->clip.tracks.at(0).path, "Boom");
    EXPECT_EQ(c->find("GateUp")->clip.tracks.at(0).rotation.size(), 2u);
    // Lookup is case-sensitive and gives null for an unknown name.
    EXPECT_EQ(c->find("gateup"), nullptr);
}

// One faulty file: its asset name without the extension, and the text its log line must contain.
struct BadFile {
    const char* name;
    const char* mentions;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerErrorTest : public AnimatorControllerTest,
                                    public ::testing::WithParamInterface<BadFile> {};

TEST_P(AnimatorControllerErrorTest, FailedLoadNamesTheFileAndTheKey) {
    const BadFile& bad = GetParam();
    EXPECT_EQ(AssetLibrary::instance().load<AnimatorController>(bad.name), nullptr);
    EXPECT_TRUE(logged(std::string(bad.name) + ".json", bad.mentions)) << bad.name;
}

// Indices in the messages start at 0, so states[1] is the second state and `rotation`[1] the
// second key. The last row has no file at all, and that too must be logged with the file name.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerErrorTest,
    ::testing::Values(BadFile{"bad_wrap", "states[0] ('Idle'): `wrap` is 'Bounce'"},
                      BadFile{"bad_key", "states[1] ('Salute'): tracks[0]: `rotation`[1]"},
                      BadFile{"backwards", "`scale`[1]: key times"},
                      BadFile{"twice", "states[1]: a second state named 'Idle'"},
                      BadFile{"no_states", "non-empty list `states`"}, BadFile{"missing", "no such file"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace eng

// The level objects as the real level scene places them: a typewriter briefing on every
// level, the intro cut-scene on the levels that begin without driving controls, and finish
// lines that never let the truck skip the hook-up.

#include "game/objects/cut_scene_control.h"
#include "game/objects/finish_line.h"
#include "game/objects/text_type_writter.h"
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/level_layout.h"
#include "tools/levelgen/level_objects_layout.h"

#include <fmt/format.h>

namespace level_testing {
namespace {

// Gives 20 cases, all ten levels of mode 1 and then all ten of mode 2.
std::vector<LevelCase> playableLevels() {
    std::vector<LevelCase> all;
    for (int mode = 1; mode <= 2; ++mode)
        for (int level = 1; level <= 10; ++level) all.push_back({mode, level});
    return all;
}

class LevelObjectsStoryTest : public GamePlaySceneTest {
protected:
    // Levels are addressed through levelgen::levelName, so mode 2, level 2 resolves to
    // /Levels/Mode2/Level02/LevelObjects. The level asked for should be the one passed to load().
    eng::GameObject& group(int mode, int level) {
        return eng::require(
            engine.find(fmt::format("/Levels/Mode{}/{}/LevelObjects", mode, levelgen::levelName(level))),
            "LevelObjects");
    }
};

class LevelObjectsSceneTest : public LevelObjectsStoryTest,
                              public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelObjectsSceneTest, BriefingTypesItsLineAndTheIntroHandsOver) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    eng::GameObject& objects = group(mode, level);
    auto* writer = objects.getComponentInChildren<TextTypeWritter>();
    ASSERT_NE(writer, nullptr);
    ASSERT_FALSE(writer->m_text.empty());
    auto* label = writer->getComponent<eng::Text>();
    frames(3);
    EXPECT_LT(label->text().size(), writer->m_text.size());  // still typing
    // Allows 0.05 s for each character plus half a second to spare: a line of 40 characters gets
    // 2.5 s.
    seconds(0.05 * static_cast<double>(writer->m_text.size()) + 0.5);
    EXPECT_EQ(label->text(), writer->m_text);

    // Passing true also finds components on inactive objects, so an intro that is switched off is
    // still seen.
    auto* intro = objects.getComponentInChildren<CutSceneControl>(true);
    // Checked in both directions: a missing intro fails, and so does one on a level that begins
    // with its controls.
    EXPECT_EQ(intro != nullptr, levelgen::beginsWithoutControls(level, mode));
    if (intro) {
        seconds(5.0);
        // The intro has ended: rig off, guide arrow on, the truck drivable.
        EXPECT_FALSE(intro->gameObject().parent()->activeSelf());
        EXPECT_TRUE(intro->Arrows->activeSelf());
        EXPECT_TRUE(the<VehicleController>().canControl);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelObjectsSceneTest, ::testing::ValuesIn(playableLevels()),
                         LevelCaseNames());

// Level 2 hauls a trailer from the start in mode 1 and never has one in mode 2: each mode's
// briefing says what its level asks.
TEST_F(LevelObjectsStoryTest, LevelTwoBriefingSpeaksOfATrailerOnlyWhereTheLevelHasOne) {
    for (const auto& [mode, hauls] : {std::pair{1, true}, std::pair{2, false}}) {
        load(mode, 2);
        auto* writer = group(mode, 2).getComponentInChildren<TextTypeWritter>();
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->m_text.find("trailer") != std::string::npos, hauls)
            << "mode " << mode << ": " << writer->m_text;
    }
}

TEST_F(LevelObjectsStoryTest, IntroCameraShowsTheStartOfModeTwoLevelTwoForFourAndAHalfSeconds) {
    load(2, 2);
    frames(1);
    auto* intro = group(2, 2).getComponentInChildren<CutSceneControl>(true);
    ASSERT_NE(intro, nullptr);
    eng::GameObject& rig = *intro->gameObject().parent();
    // The rig's first child must carry the camera, since both camera checks in this test find it
    // by index.
    EXPECT_EQ(&eng::Camera::rendering(engine)->gameObject(), &rig.child(0));
    // The two waits bracket the hand-over at 4.5 s: after 4.3 s nothing may have changed, and 0.3
    // s later, at 4.6 s, everything must have.
    seconds(4.3);
    EXPECT_TRUE(rig.activeSelf());
    EXPECT_FALSE(intro->Arrows->activeSelf());
    seconds(0.3);
    EXPECT_FALSE(rig.activeSelf());
    EXPECT_TRUE(intro->Arrows->activeSelf());
    EXPECT_NE(&eng::Camera::rendering(engine)->gameObject(), &rig.child(0));
}

TEST_F(LevelObjectsStoryTest, FinishLineOfAHaulComesOnlyWithItsDropPoint) {
    load(1, 3);
    auto& script = the<PlayerCollisionControl>();
    eng::GameObject& revealed = *script.DropPoints[1];
    auto* finish = revealed.getComponentInChildren<FinishLine>(true);
    ASSERT_NE(finish, nullptr);
    // activeInHierarchy also depends on the parents. Only the drop point is switched on below, so
    // the finish line must itself be active already and be held back by its parent alone.
    EXPECT_FALSE(finish->gameObject().activeInHierarchy());
    revealed.setActive(true);
    EXPECT_TRUE(finish->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace level_testing

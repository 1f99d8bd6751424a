// The guide to the goal: where the pointer says the goal lies for a truck beside, behind or
// ahead of it, the goal it names before and after the hook-up in the real level scene, and
// that it stays off the screen while a panel shows. Also the ground truths a new player
// meets around it: the bay's trigger covers the painted bay, trees stop the truck, and the
// briefing line leaves the screen after its time and while a panel shows.
#include "game/level/goal_pointer.h"
#include "game/objects/briefing_fade.h"
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/course.h"
#include "tools/levelgen/level_layout.h"

#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include <cmath>

namespace level_testing {
namespace {

using testsupport::succeeded;

// --- the model ------------------------------------------------------------------------------

struct Placement {
    const char* what;
    glm::vec3 truck;
    float headingDegrees;  // yaw: 0 faces +z, 90 faces +x
    glm::vec3 goal;
    float degrees;
    float distance;
    GoalPointer::Side side;
    const char* text;
};

glm::vec3 headingOf(float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

TEST(GoalPointerModel, BearingDistanceAndTextForTrucksAroundTheGoal) {
    using S = GoalPointer::Side;
    const glm::vec3 bay{100, 0, 200};
    const Placement cases[] = {
        {"right of the goal, facing +z", {130, 0, 200}, 0, bay, -90, 30, S::Left, "<<  Bay  30 m"},
        {"left of the goal, facing +z", {60, 0, 200}, 0, bay, 90, 40, S::Right, "Bay  40 m  >>"},
        {"in front of it, facing away", {100, 0, 250}, 0, bay, 180, 50, S::Behind, "v  Bay  50 m behind  v"},
        {"behind it, facing it", {100, 0, 120}, 0, bay, 0, 80, S::Ahead, "^  Bay  80 m  ^"},
        {"facing +x, goal ahead", {70, 0, 200}, 90, bay, 0, 30, S::Ahead, "^  Bay  30 m  ^"},
        {"facing +x, goal to the left", {100, 0, 180}, 90, bay, -90, 20, S::Left, "<<  Bay  20 m"},
        {"half right, ahead of the threshold", {90, 0, 190}, 0, bay, 45, 14.142f, S::Right, "Bay  14 m  >>"},
        {"just inside ahead", {99, 0, 100}, 0, bay, 0.573f, 100.005f, S::Ahead, "^  Bay  100 m  ^"},
        {"height is ignored", {100, 3, 190}, 0, {100, 9, 200}, 0, 10, S::Ahead, "^  Bay  10 m  ^"},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        const GoalPointer::Bearing b = GoalPointer::bearing(c.truck, headingOf(c.headingDegrees), c.goal);
        const float wrapped = std::remainder(b.degrees - c.degrees, 360.0f);
        EXPECT_NEAR(wrapped, 0.0f, 0.01f);
        EXPECT_NEAR(b.distance, c.distance, 0.01f);
        EXPECT_EQ(GoalPointer::sideOf(b.degrees), c.side);
        EXPECT_EQ(GoalPointer::text("Bay", b), c.text);
    }
}

TEST(GoalPointerModel, BoxSlidesTowardsTheGoalsSideAboveTheDashboard) {
    EXPECT_NEAR(GoalPointer::canvasPosition(0).x, 640.0f, 0.01f);
    float last = -1.0f;
    for (float a = -180; a <= 180; a += 15) {
        const glm::vec2 p = GoalPointer::canvasPosition(a);
        EXPECT_GT(p.x, last) << a;  // further right for a goal further round to the right
        last = p.x;
        // Between the steering buttons (up to x 290) and the pedals (from x 1010), with room
        // for the box; above the dashboard (from y 645).
        EXPECT_GE(p.x - 150.0f, 290.0f) << a;
        EXPECT_LE(p.x + 150.0f, 1010.0f) << a;
        EXPECT_LT(p.y + 30.0f, 645.0f) << a;
    }
}

// --- in the level scene ---------------------------------------------------------------------

class GoalPointerSceneTest : public GamePlaySceneTest {
protected:
    GoalPointer& pointer() { return the<GoalPointer>(); }
    bool pointerShown() { return pointer().pointer->activeInHierarchy(); }
    std::string pointerText() { return pointer().label->text(); }
};

struct HookUpCase {
    int mode;
    int level;
    const char* after;  // the goal once the trailer is on
};

TEST_F(GoalPointerSceneTest, PointsAtTheBayThenAtWhatTheHookUpReveals) {
    const HookUpCase cases[] = {
        {1, 5, "Drop point"}, {2, 6, "Drop point"}, {1, 3, "Drop point"}, {1, 10, "Drop point"}};
    for (const HookUpCase& c : cases) {
        SCOPED_TRACE(fmt::format("mode {} level {}", c.mode, c.level));
        load(c.mode, c.level);
        frames(2);
        auto goal = GoalPointer::currentGoal();
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->name, "Bay");
        EXPECT_TRUE(goal->object->compareTag("Parking"));
        EXPECT_TRUE(pointerShown());
        EXPECT_NE(pointerText().find("Bay"), std::string::npos) << pointerText();

        ASSERT_TRUE(succeeded(touch("Parking")));
        frames(2);
        EXPECT_FALSE(pointerShown()) << "shown during the cut-scene";
        seconds(6.0);  // the 5 s cut-scene and the hook-up
        goal = GoalPointer::currentGoal();
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->name, c.after);
        EXPECT_TRUE(pointerShown());
        EXPECT_NE(pointerText().find(c.after), std::string::npos) << pointerText();
        // The distance shown is the truck's to that goal.
        const auto& truck = the<PlayerCollisionControl>().Player->transform();
        const auto b =
            GoalPointer::bearing(truck.position(), truck.forward(), goal->object->transform().position());
        EXPECT_EQ(pointerText(), GoalPointer::text(c.after, b));
        EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));
        engine.shutdown();
    }
}

TEST_F(GoalPointerSceneTest, HiddenWhileThePausePanelShowsAndBackAfter) {
    load(1, 3);
    frames(2);
    ASSERT_TRUE(pointerShown());
    the<GamePlay>().Pause();
    frames(2);
    EXPECT_FALSE(pointerShown());
    the<GamePlay>().Resume();
    frames(2);
    EXPECT_TRUE(pointerShown());
}

TEST_F(GoalPointerSceneTest, HiddenWhileTheFinishCameraTakesTheControlsAtTheLevelTwoBay) {
    load(1, 2);
    frames(2);
    ASSERT_TRUE(pointerShown());
    ASSERT_TRUE(succeeded(touch("Parking")));  // level 2 ends at its bay; the trigger stays
    frames(3);
    ASSERT_TRUE(GoalPointer::currentGoal());
    EXPECT_FALSE(pointerShown());
}

TEST_F(GoalPointerSceneTest, GoneOnceTheLevelHasNoGoalLeft) {
    load(1, 5);
    ASSERT_TRUE(succeeded(touch("Parking")));
    seconds(6.0);
    ASSERT_TRUE(succeeded(touch("DropPoint")));
    frames(3);
    EXPECT_FALSE(GoalPointer::currentGoal());
    EXPECT_FALSE(pointerShown());
}

// --- the briefing line ----------------------------------------------------------------------

TEST_F(GoalPointerSceneTest, BriefingLeavesAfterItsTimeAndWhileAPanelShows) {
    load(1, 3);
    eng::GameObject* briefing = engine.find("/Levels/Mode1/Level03/LevelObjects/Briefing");
    ASSERT_NE(briefing, nullptr);
    auto& fade = *briefing->getComponent<BriefingFade>();
    eng::Text* line = briefing->getComponent<eng::Text>();
    ASSERT_NE(line, nullptr);
    seconds(1.0);
    EXPECT_TRUE(line->enabled());
    the<GamePlay>().Pause();
    frames(1);
    EXPECT_FALSE(line->enabled()) << "over the pause panel";
    the<GamePlay>().Resume();
    frames(1);
    EXPECT_TRUE(line->enabled());
    seconds(6.5);
    EXPECT_TRUE(line->enabled()) << "gone before its time";
    seconds(1.0);
    EXPECT_FALSE(line->enabled()) << "still shown after " << fade.shownFor() << " s";
}

// --- the hit counter of mode 2 ---------------------------------------------------------------

TEST_F(GoalPointerSceneTest, TheHitCounterSaysWhatItCounts) {
    load(2, 3);
    frames(2);
    auto& mission = the<PlayerCollisionControl>();
    ASSERT_TRUE(mission.HitCounterImage->activeInHierarchy());
    eng::GameObject* caption = mission.HitCounterImage->find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getComponent<eng::Text>()->text(), "Hits left");
    // The number beside it is the mission script's own label, a separate text.
    EXPECT_NE(&mission.HitCounttext->gameObject(), caption);
    EXPECT_EQ(mission.HitCounttext->gameObject().parent(), mission.HitCounterImage.get());
}

// --- the bay and the trees ------------------------------------------------------------------

class BayExtentTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {};

/// The levels of both modes whose course has a parking bay.
std::vector<LevelCase> levelsWithABay() {
    const auto courses = levelgen::readCourses(std::string(TRUCK_CONTENT_DIR) + "/" + levelgen::kCourseFile);
    std::vector<LevelCase> out;
    for (const LevelCase& c : everyLevel())
        for (const levelgen::Course& course : courses)
            if (course.level == c.level && course.hasBay) out.push_back(c);
    if (out.empty()) throw std::runtime_error("no level with a bay");
    return out;
}

TEST_P(BayExtentTest, TriggerCoversThePaintedBay) {
    const auto [mode, level] = GetParam();
    load(mode, level);
    eng::GameObject* parking =
        engine.find(fmt::format("/Levels/Mode{}/{}/Parking", mode, levelgen::levelName(level)));
    ASSERT_NE(parking, nullptr);
    auto* trigger = parking->getComponent<eng::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    eng::GameObject* marking = parking->find("Marking");
    ASSERT_NE(marking, nullptr);
    const glm::vec3 paint = marking->transform().localScale();
    const glm::vec3 paintAt = marking->transform().localPosition();
    // The same footprint, centred on the same point of the bay.
    EXPECT_FLOAT_EQ(trigger->size.x, paint.x);
    EXPECT_FLOAT_EQ(trigger->size.z, paint.z);
    EXPECT_FLOAT_EQ(trigger->center.x, paintAt.x);
    EXPECT_FLOAT_EQ(trigger->center.z, paintAt.z);
    EXPECT_EQ(marking->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(trigger->size.x, levelgen::kBaySize.x);
    EXPECT_FLOAT_EQ(trigger->size.z, levelgen::kBaySize.y);
}

INSTANTIATE_TEST_SUITE_P(Levels, BayExtentTest, ::testing::ValuesIn(levelsWithABay()), LevelCaseNames());

struct SolidCase {
    const char* what;
    const char* path;  // the object driven into
    float offsetX;     // metres from its middle across the way in, to meet its post
};

TEST_F(GoalPointerSceneTest, TruckDrivenIntoATreeOrASignPostStopsAtIt) {
    const SolidCase cases[] = {
        {"a tree", "/Environment/Scenery/Level03/Tree02", 0.0f},
        {"a sign's left post", "/Levels/Mode1/Level03/LevelObjects/Sign0", -1.6f},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.what);
        load(1, 3);
        seconds(0.5);
        eng::GameObject* solid = engine.find(c.path);
        ASSERT_NE(solid, nullptr);
        ASSERT_TRUE(solid->activeInHierarchy());
        eng::GameObject& truck = *the<PlayerCollisionControl>().Player;
        auto& controller = *truck.getComponent<VehicleController>();
        const glm::vec3 at = solid->transform().position() + glm::vec3(c.offsetX, 0, 0);
        const float startY = truck.transform().position().y;
        // 16 m short of it, heading straight at it (+z).
        truck.transform().setPositionAndRotation({at.x, startY, at.z - 16.0f}, glm::quat(1, 0, 0, 0));
        truck.getComponent<eng::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        float nearest = 1e9f;
        for (int i = 0; i < 6 * 60; ++i) {
            controller.setInput(1.0f, 0.0f, 0.0f);
            engine.step(kFrame);
            const glm::vec3 p = truck.transform().position();
            nearest = std::min(nearest, glm::length(glm::vec2(p.x - at.x, p.z - at.z)));
        }
        const glm::vec3 end = truck.transform().position();
        EXPECT_LT(end.z, at.z) << "drove through it";
        EXPECT_GT(nearest, 1.0f) << "the truck's middle reached it";
        EXPECT_LT(at.z - end.z, 8.0f) << "it never got there";
        engine.shutdown();
    }
}

}  // namespace
}  // namespace level_testing

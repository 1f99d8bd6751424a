// The player sees where to go first: on every level of both modes the marker over the road to
// the first goal (the parking bay, or the drop point of a level without a bay) is active from
// the start, stands at that goal, carries no tag the mission script reacts to, and is inside
// the view of the camera that renders the start, with nothing solid in between: its sign, or,
// where the camera looks down too steeply for that (the trailer camera), the feet of its posts;
// and on the way there its signs never pass wholly behind the timer's box.
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/level_layout.h"
#include "tools/levelgen/level_objects_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace level_testing {
namespace {

using testsupport::succeeded;

/// The window's shape (1280 × 720), which sets the horizontal field of view.
constexpr float kAspect = 16.0f / 9.0f;
/// The marker stands before the goal along the road, at most this far from its middle.
constexpr float kNearTheGoal = 15.0f;

class GoalMarkerTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    /// The first object under `o` (itself included) for which `match` holds.
    static eng::GameObject* findUnder(eng::GameObject& o,
                                      const std::function<bool(eng::GameObject&)>& match) {
        if (match(o)) return &o;
        for (eng::GameObject* child : o.children())
            if (eng::GameObject* found = findUnder(*child, match)) return found;
        return nullptr;
    }

    /// Loads the level of the case and runs it until the chase camera has settled behind the
    /// truck (on a level with an intro cut-scene, once the cut-scene has handed the truck
    /// over). Returns the level's own object; null if the scene has none.
    eng::GameObject* startLevel() {
        const auto [mode, level] = GetParam();
        load(mode, level);
        seconds(levelgen::beginsWithoutControls(level, mode) ? 5.0 : 0.5);
        return engine.find(fmt::format("/Levels/Mode{}/{}", mode, levelgen::levelName(level)));
    }

    /// Whether `point` lies inside the view of `camera`, in front of it.
    static bool inView(const eng::Camera& camera, glm::vec3 point) {
        const eng::Transform& t = camera.transform();
        const glm::vec3 local = glm::conjugate(t.rotation()) * (point - t.position());
        const float halfHeight = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
        return local.z > camera.nearClip() && local.z < camera.farClip() &&
               std::abs(local.y) <= local.z * halfHeight &&
               std::abs(local.x) <= local.z * halfHeight * kAspect;
    }
};

TEST_P(GoalMarkerTest, SignAtTheFirstGoalIsInViewFromTheStart) {
    eng::GameObject* levelObject = startLevel();
    ASSERT_NE(levelObject, nullptr);
    eng::GameObject* marker = levelObject->find("GoalMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());

    const char* reacted[] = {"Parking", "DropPoint", "Run", "Thunder", "Hurdle", "coin"};
    eng::GameObject* tagged = findUnder(*marker, [&](eng::GameObject& o) {
        return std::any_of(std::begin(reacted), std::end(reacted),
                           [&](const char* t) { return o.compareTag(t); });
    });
    EXPECT_EQ(tagged, nullptr) << "tagged " << tagged->tag();

    eng::GameObject* goal = findUnder(*levelObject, [](eng::GameObject& o) {
        return o.activeInHierarchy() && (o.compareTag("Parking") || o.compareTag("DropPoint"));
    });
    ASSERT_NE(goal, nullptr);
    const glm::vec3 toGoal = goal->transform().position() - marker->transform().position();
    EXPECT_LE(glm::length(glm::vec2(toGoal.x, toGoal.z)), kNearTheGoal);

    const eng::Camera* camera = eng::Camera::rendering(engine);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 eye = camera->transform().position();
    std::vector<glm::vec3> parts;
    for (const char* name : {"Board", "BoardRight", "PostLeft", "PostRight"}) {
        eng::GameObject* part = marker->find(name);
        ASSERT_NE(part, nullptr) << name;
        parts.push_back(part->transform().position() + glm::vec3(0, name[0] == 'B' ? 0.0f : 0.5f, 0));
    }
    eng::QueryFilter solids;
    solids.hitBodies = false;
    const auto seen = [&](glm::vec3 p) {
        const glm::vec3 line = p - eye;
        // Short of the point, so the post's own collider does not count as hiding it.
        return inView(*camera, p) &&
               !eng::PhysicsWorld::of(engine).raycast(eye, line, glm::length(line) - 1.0f, nullptr, solids);
    };
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), seen))
        << "marker at " << parts[0].x << ", " << parts[0].z << " not seen from " << eye.x << ", " << eye.y
        << ", " << eye.z;
    EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));
}

/// The timer's box low on the left of the 1280x720 canvas, as it is drawn.
constexpr glm::vec2 kTimerBoxMin{94.0f, 473.0f}, kTimerBoxMax{206.0f, 567.0f};

TEST_P(GoalMarkerTest, SignsNeverPassBehindTheTimerBoxOnTheWayToTheGoal) {
    eng::GameObject* levelObject = startLevel();
    ASSERT_NE(levelObject, nullptr);
    eng::GameObject* marker = levelObject->find("GoalMarker");
    ASSERT_NE(marker, nullptr);
    std::vector<eng::GameObject*> signs;
    for (const char* name : {"Board", "BoardRight"})
        if (eng::GameObject* sign = marker->find(name)) signs.push_back(sign);
    ASSERT_FALSE(signs.empty());
    ASSERT_TRUE(succeeded(drive(true)));
    // Up to the first goal: the bay's hook-up or the drop point, where the truck is frozen.
    int seenFrames = 0;
    for (int frame = 0; frame < 150 * 60; ++frame) {
        engine.step(kFrame);
        if (the<PlayerCollisionControl>().Player->getComponent<eng::Rigidbody>()->isKinematic) break;
        if (frame % 5 != 0) continue;
        const eng::Camera* camera = eng::Camera::rendering(engine);
        ASSERT_NE(camera, nullptr);
        const eng::Transform& view = camera->transform();
        const float halfHeight = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
        const auto onCanvas = [&](glm::vec3 p) {
            const glm::vec3 local = glm::conjugate(view.rotation()) * (p - view.position());
            return glm::vec2(640.0f + 640.0f * local.x / (local.z * halfHeight * kAspect),
                             360.0f - 360.0f * local.y / (local.z * halfHeight));
        };
        for (eng::GameObject* sign : signs) {
            const eng::Transform& t = sign->transform();
            if (!inView(*camera, t.position())) continue;
            ++seenFrames;
            // Hidden when the whole board falls inside the box.
            bool hidden = true;
            for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                           glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
                const glm::vec3 local(corner.x, corner.y, 0.0f);
                const glm::vec2 c = onCanvas(t.position() + t.rotation() * (local * t.lossyScale()));
                hidden = hidden && c.x > kTimerBoxMin.x && c.x < kTimerBoxMax.x && c.y > kTimerBoxMin.y &&
                         c.y < kTimerBoxMax.y;
            }
            const glm::vec2 middle = onCanvas(t.position());
            ASSERT_FALSE(hidden) << sign->name() << " at canvas " << middle.x << ", " << middle.y
                                 << " on frame " << frame << ", "
                                 << glm::length(t.position() - view.position()) << " m away";
        }
    }
    EXPECT_GT(seenFrames, 0) << "the signs were never in view";
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalMarkerTest, ::testing::ValuesIn(everyLevel()), LevelCaseNames());

}  // namespace
}  // namespace level_testing

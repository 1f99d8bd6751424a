// The views a replay is watched from: the chase view sits behind the truck and the side view
// beside it, both looking at it, whichever way the truck faces; the player's camera is left
// as it is. The keys pick them.
#include "app/desktop/replay_views.h"
#include "engine/input/input.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using app::ReplayView;

TEST(ReplayViewsTest, ChaseIsBehindAndSideIsBesideTheTruckLookingAtIt) {
    struct Case {
        const char* name;
        float yawDegrees;
    };
    const Case cases[] = {
        {"facing +Z", 0.0f}, {"facing +X", 90.0f}, {"facing back", 180.0f}, {"askew", -37.0f}};
    eng::Engine engine;
    eng::GameObject& truck = engine.createObject("Truck");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        truck.transform().setPosition({10.0f, 2.0f, -5.0f});
        truck.transform().setRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        const glm::vec3 at = truck.transform().position();
        const glm::vec3 forward = truck.transform().forward();
        const glm::vec3 right = truck.transform().right();

        EXPECT_FALSE(app::replayViewPose(ReplayView::Player, truck).has_value());
        const auto chase = app::replayViewPose(ReplayView::Chase, truck);
        const auto side = app::replayViewPose(ReplayView::Side, truck);
        ASSERT_TRUE(chase && side);
        EXPECT_NEAR(glm::dot(chase->position - at, forward), -app::kChaseBehind, 1e-3f);
        EXPECT_NEAR(glm::dot(chase->position - at, right), 0.0f, 1e-3f);
        EXPECT_NEAR(chase->position.y - at.y, app::kChaseAbove, 1e-3f);
        EXPECT_NEAR(glm::dot(side->position - at, right), app::kSideAway, 1e-3f);
        EXPECT_NEAR(glm::dot(side->position - at, forward), 0.0f, 1e-3f);
        for (const auto& pose : {*chase, *side}) {
            // The view's forward (+Z) points at the truck.
            const glm::vec3 looking = pose.rotation * glm::vec3(0, 0, 1);
            const glm::vec3 toTruck = glm::normalize(at + glm::vec3(0, 1.5f, 0) - pose.position);
            EXPECT_GT(glm::dot(looking, toTruck), 0.999f);
        }
    }
}

TEST(ReplayViewsTest, KeysPickAndCycleTheViews) {
    EXPECT_EQ(app::replayViewOfKey(eng::KeyCode::Alpha1), ReplayView::Player);
    EXPECT_EQ(app::replayViewOfKey(eng::KeyCode::Alpha2), ReplayView::Chase);
    EXPECT_EQ(app::replayViewOfKey(eng::KeyCode::Alpha3), ReplayView::Side);
    EXPECT_FALSE(app::replayViewOfKey(eng::KeyCode::Alpha4).has_value());
    ReplayView v = ReplayView::Player;
    for (ReplayView expected : {ReplayView::Chase, ReplayView::Side, ReplayView::Player}) {
        v = app::nextReplayView(v);
        EXPECT_EQ(v, expected);
    }
    EXPECT_STREQ(app::replayViewName(ReplayView::Side), "side view");
}

}  // namespace

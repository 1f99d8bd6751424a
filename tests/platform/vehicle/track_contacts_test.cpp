// The truck meeting the test track's trigger volumes and its wall, and time scale effects.

#include "app/automation/truck_contact.h"
#include "support/status_assertions.h"
#include "tests/platform/vehicle/contact_log.h"
#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::ContactLog;
using track_test::TestTrack;

using Events = std::vector<std::string>;

class TrackContactsTest : public TestTrack {};

TEST_F(TrackContactsTest, CheckpointReportsEnterAndExitOnceWithItsTag) {
    // The log goes on before the truck moves, so that no contact is missed.
    auto& log = truck().addComponent<ContactLog>();
    seconds(1);
    controller().setInput(0.7f, 0, 0);
    // The result of until is not checked: if the truck never gets past the checkpoint within 40
    // seconds, the event list below comes out wrong and fails the test.
    until([&] { return truck().transform().position().z > 110.0f; }, 40.0);
    controller().setInput(0, 1, 0);
    seconds(2);
    // Comparing the whole list checks order and count together, and also that the truck touched
    // nothing else that reports to it.
    EXPECT_EQ(log.events, (Events{"trigger-enter Checkpoint", "trigger-exit Checkpoint"}));
}

TEST_F(TrackContactsTest, HittingTheWallReportsOneCollisionWithHurdle) {
    auto& log = truck().addComponent<ContactLog>();
    // The run-up is about 20 m: the truck's front starts at 35 + 3.85 = 38.85 and the wall's face
    // is at 59.5.
    place({40, 0.02f, 35}, 0.0f);
    seconds(1);
    controller().setInput(0.6f, 0, 0);
    seconds(8);  // into the wall, then pushing against it
    EXPECT_EQ(log.count("collision-enter Hurdle"), 1);
    // No exit while the truck keeps pushing means the contact holds steady instead of breaking and
    // forming again.
    EXPECT_EQ(log.count("collision-exit Hurdle"), 0);
    // The truck's front is 3.85 m ahead of its origin, so when stopped by the wall the origin is
    // near z 55.65.
    const float front = truck().transform().position().z + 3.85f;
    EXPECT_NEAR(front, 59.5f, 0.3f);  // stopped by the wall's face
}

TEST_F(TrackContactsTest, TimeScaleZeroFreezesAndAFifthSlows) {
    seconds(1);
    controller().setInput(1, 0, 0);
    seconds(3);
    const glm::vec3 at = truck().transform().position();
    engine.setTimeScale(0.0f);
    // This still steps 120 frames, because seconds counts frames and takes no account of the time
    // scale.
    seconds(2);
    EXPECT_EQ(truck().transform().position(), at);

    // One real second at a fifth goes as far as a fifth of a second at full speed.
    engine.setTimeScale(0.2f);
    // Sixty frames at a scale of 0.2 make 60 / 60 * 0.2 = 0.2 s of game time, the same as the 12
    // full-speed frames stepped further down.
    seconds(1);
    const float slow = truck().transform().position().z - at.z;
    engine.setTimeScale(1.0f);
    const float z1 = truck().transform().position().z;
    seconds(0.2);
    const float fast = truck().transform().position().z - z1;
    EXPECT_GT(slow, 0.5f);
    // The throttle stays on, so the second stretch starts from a different speed than the first;
    // the 25 percent margin allows for that.
    EXPECT_NEAR(slow, fast, fast * 0.25f);
}

TEST_F(TrackContactsTest, TouchPutsTheTruckIntoATriggerAndTheEventFollows) {
    auto& log = truck().addComponent<ContactLog>();
    seconds(1);
    eng::GameObject* bay = engine.findWithTag("Parking");
    ASSERT_NE(bay, nullptr);
    ASSERT_TRUE(testsupport::succeeded(placeTruckInContact(truck(), *bay)));
    // Placing the truck only moves it; the trigger event comes from the physics, which needs
    // frames to notice the overlap.
    frames(3);
    EXPECT_EQ(log.events, (Events{"trigger-enter Parking"}));
    EXPECT_TRUE(bay->getComponent<eng::BoxCollider>()->bounds().contains(truck().transform().position() +
                                                                         glm::vec3(0, 1, 0)));
    seconds(2);
    EXPECT_EQ(log.events, (Events{"trigger-enter Parking"}));  // it stays inside, at rest
}

TEST_F(TrackContactsTest, TouchAgainstTheWallGivesOneCollision) {
    auto& log = truck().addComponent<ContactLog>();
    seconds(1);
    eng::GameObject* wall = engine.findWithTag("Hurdle");
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(testsupport::succeeded(placeTruckInContact(truck(), *wall)));
    // A full second is run so that a truck bouncing off and touching again would be counted more
    // than once.
    seconds(1);
    EXPECT_EQ(log.count("collision-enter Hurdle"), 1);
    // It was put on the side it came from (the wall is ahead of the start), not inside.
    EXPECT_LT(truck().transform().position().z, 60.0f);
}

TEST_F(TrackContactsTest, TouchCarriesACoupledTrailerAlong) {
    seconds(1);
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    seconds(1);
    ASSERT_TRUE(testsupport::succeeded(placeTruckInContact(truck(), *engine.findWithTag("Parking"))));
    seconds(1);
    // The gap is measured a second after the move, so a trailer left at its old place, or a joint
    // still being pulled together, would show here.
    EXPECT_LT(hitchGap(), 0.05f);
    EXPECT_TRUE(trailer().coupled());
}

TEST(PlaceTruckInContact, ATruckWithoutAColliderFailsNamingItAndStays) {
    // This engine has no track loaded, and the truck is an object given nothing but a position, so
    // the missing collider is the first thing to go wrong.
    eng::Engine engine;
    eng::GameObject& truck = engine.createObject("Bare");
    truck.transform().setPosition({1, 0, 2});
    eng::GameObject& target = engine.createObject("Target");
    target.transform().setPosition({20, 0, 20});
    const eng::Status placed = placeTruckInContact(truck, target);
    ASSERT_FALSE(placed.ok());
    EXPECT_EQ(placed.error(), "the truck /Bare has no collider");
    // The exact start position shows that the failure is found before anything is moved.
    EXPECT_EQ(truck.transform().position(), glm::vec3(1, 0, 2));
}

}  // namespace

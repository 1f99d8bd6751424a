// Contact events: triggers and collisions per collider pair, who hears them, and callbacks
// that change the world while the events are being delivered.

#include "tests/engine/physics/physics_scene.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using physics_test::PhysicsScene;

/// Writes every contact callback it gets as "kind other-object".
class ContactLog : public eng::Component {
    ENG_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    // Counted instead of added to `events`, because stays repeat while the contact lasts and would
    // swamp the enter and exit order that tests compare.
    int stays = 0;
    // Optional hooks that let a test change the world from inside a callback; an empty one is
    // skipped.
    std::function<void(eng::Collider&)> onTriggerEnter;
    std::function<void(eng::Collision&)> onCollisionEnter;

    void OnTriggerEnter(eng::Collider& other) override {
        events.push_back("trigger-enter " + other.gameObject().name());
        // The hook runs last, after the event is recorded. It may switch off or destroy objects,
        // so nothing here uses a member or `other` after it.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(eng::Collider&) override { ++stays; }
    void OnTriggerExit(eng::Collider& other) override {
        events.push_back("trigger-exit " + other.gameObject().name());
    }
    void OnCollisionEnter(eng::Collision& c) override {
        // The other object can be null in a collision, so it is checked before its name is read.
        events.push_back("collision-enter " + (c.gameObject ? c.gameObject->name() : std::string("null")));
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(eng::Collision& c) override {
        events.push_back("collision-exit " + (c.gameObject ? c.gameObject->name() : std::string("null")));
    }
};

using Events = std::vector<std::string>;

// Tests attach their ContactLog before the first step and then compare whole event lists, so a
// duplicate, missing or misordered event fails as well as a wrong one.
class ContactEventsTest : public PhysicsScene {};

TEST_F(ContactEventsTest, TriggerReportsEnterAndExitOnceToBothSides) {
    auto& zone = trigger("Zone", {0, 0, 10}, {4, 4, 4}, "Parking");
    auto& zoneLog = zone.addComponent<ContactLog>();
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 10});
    auto& puckLog = puck.addComponent<ContactLog>();
    std::string tagSeen;
    puckLog.onTriggerEnter = [&](eng::Collider& other) { tagSeen = other.gameObject().tag(); };

    // The puck touches the zone while its centre is between z = 7.5 and 12.5, which at 10 m/s is
    // from 0.75 s to 1.25 s, so this run covers both enter and exit.
    seconds(2.5);
    EXPECT_EQ(zoneLog.events, (Events{"trigger-enter Puck", "trigger-exit Puck"}));
    EXPECT_EQ(puckLog.events, (Events{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_EQ(tagSeen, "Parking");
    // About 0.5 s inside (5 m of box and puck at 10 m/s): some 25 steps of stay.
    EXPECT_GT(puckLog.stays, 15);
    EXPECT_LT(puckLog.stays, 35);
}

/// Keeps pushing its body along +z, as a driven vehicle would.
class Pusher : public eng::Component {
    ENG_COMPONENT(Pusher)
public:
    float force = 50.0f;
    // Runs in the fixed update, so the force is applied again for each physics step. It needs a
    // Rigidbody on the same object.
    void FixedUpdate() override { getComponent<eng::Rigidbody>()->addForce({0, 0, force}); }
};

TEST_F(ContactEventsTest, HittingAWallReportsOneCollisionWithItsObject) {
    auto& wall = box("Wall", {0, 0, 10}, {10, 4, 1});
    wall.setTag("Hurdle");
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 8});
    auto& pusher = puck.addComponent<Pusher>();
    // Pushing before the impact would speed the puck up and spoil the 8 m/s closing speed checked
    // below. Pushing after it keeps the puck from bouncing off, which would add an exit.
    pusher.setEnabled(false);  // from the impact on it keeps pressing against the wall
    auto& log = puck.addComponent<ContactLog>();
    std::string tag;
    glm::vec3 normal{0};
    glm::vec3 closing{0};
    log.onCollisionEnter = [&](eng::Collision& c) {
        tag = c.gameObject->tag();
        normal = c.normal;
        closing = c.relativeVelocity;
        pusher.setEnabled(true);
        // The wall has a collider but no body, so the collision carries its object and collider
        // and a null rigidbody.
        EXPECT_EQ(c.rigidbody, nullptr);
        EXPECT_EQ(c.collider.get(), wall.getComponent<eng::BoxCollider>());
    };
    seconds(3.0);
    EXPECT_EQ(log.events, (Events{"collision-enter Wall"}));
    EXPECT_EQ(tag, "Hurdle");
    EXPECT_NEAR(normal.z, -1.0f, 1e-3f);  // from the wall towards the puck
    EXPECT_NEAR(closing.z, 8.0f, 1e-3f);  // the puck's speed as it struck

    // The push must stop before the puck is moved away, or it would drive back towards the wall.
    pusher.setEnabled(false);
    puck.transform().setPosition({0, 0, 0});
    body(puck).setVelocity({0, 0, 0});
    seconds(0.2);
    EXPECT_EQ(log.events, (Events{"collision-enter Wall", "collision-exit Wall"}));
}

TEST_F(ContactEventsTest, StaticThingsDoNotMeetEachOther) {
    auto& a = trigger("A", {0, 0, 0}, {4, 4, 4});
    auto& logA = a.addComponent<ContactLog>();
    // It overlaps the trigger completely, but neither object has a rigidbody, so no pair is
    // reported.
    box("B", {0, 0, 0}, {1, 1, 1});
    seconds(0.5);
    EXPECT_TRUE(logA.events.empty());
}

TEST_F(ContactEventsTest, EventsGoToTheColliderObjectAndItsBodyObject) {
    auto& truck = engine.createObject("Truck");
    auto& rb = truck.addComponent<eng::Rigidbody>();
    rb.useGravity = false;
    // The collider sits on the child and the rigidbody on its parent, so the two logs show that an
    // event reaches both objects.
    auto& cab = box("Cab", {0, 0, 0}, {2, 2, 2}, 0.0f, &truck);
    auto& truckLog = truck.addComponent<ContactLog>();
    auto& cabLog = cab.addComponent<ContactLog>();
    auto& zone = trigger("Zone", {0, 0, 10}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ContactLog>();
    rb.setVelocity({0, 0, 10});
    seconds(2.5);
    EXPECT_EQ(truckLog.events, (Events{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_EQ(cabLog.events, (Events{"trigger-enter Zone", "trigger-exit Zone"}));
    // The other side is the collider's own object, not its body's.
    EXPECT_EQ(zoneLog.events, (Events{"trigger-enter Cab", "trigger-exit Cab"}));
}

TEST_F(ContactEventsTest, CollisionNamesTheOtherBodysObject) {
    box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    auto& trailer = engine.createObject("Trailer");
    trailer.transform().setPosition({0, 3, 0});
    trailer.addComponent<eng::Rigidbody>();
    box("Deck", {0, 3, 0}, {2, 1, 2}, 0.0f, &trailer);
    auto& groundLog = engine.find("Ground")->addComponent<ContactLog>();
    seconds(2.0);
    // Unlike a trigger event, which names the collider's own object, a collision names the object
    // that holds the body: Trailer, not Deck.
    EXPECT_EQ(groundLog.events, (Events{"collision-enter Trailer"}));
}

TEST_F(ContactEventsTest, EachColliderOfABodyMakesItsOwnPair) {
    auto& truck = engine.createObject("Truck");
    auto& rb = truck.addComponent<eng::Rigidbody>();
    rb.useGravity = false;
    box("Left", {-3, 0, 0}, {1, 1, 1}, 0.0f, &truck);
    box("Right", {3, 0, 0}, {1, 1, 1}, 0.0f, &truck);
    // The zones are staggered along z so that the order is fixed: Left leaves West at z = 6.5,
    // well before Right reaches East at 10.5.
    auto& west = trigger("West", {-3, 0, 5}, {2, 2, 2});
    auto& east = trigger("East", {3, 0, 12}, {2, 2, 2});
    auto& westLog = west.addComponent<ContactLog>();
    auto& eastLog = east.addComponent<ContactLog>();
    auto& truckLog = truck.addComponent<ContactLog>();
    rb.setVelocity({0, 0, 10});
    seconds(2.0);
    EXPECT_EQ(westLog.events, (Events{"trigger-enter Left", "trigger-exit Left"}));
    EXPECT_EQ(eastLog.events, (Events{"trigger-enter Right", "trigger-exit Right"}));
    EXPECT_EQ(truckLog.events,
              (Events{"trigger-enter West", "trigger-exit West", "trigger-enter East", "trigger-exit East"}));
}

// A body with a second solid that is kept out of triggers meets each trigger once, through
// its other collider, and the kept-out solid still collides.
TEST_F(ContactEventsTest, SolidThatMeetsNoTriggersIsHeardOnlyInCollisions) {
    auto& truck = engine.createObject("Truck");
    auto& rb = truck.addComponent<eng::Rigidbody>();
    rb.useGravity = false;
    box("Body", {0, 0, 0}, {2, 2, 2}, 0.0f, &truck);
    auto& guard = box("Guard", {0, 0, 1.5f}, {2, 1, 0.5f}, 0.0f, &truck);
    // The guard still flies through the gate, but its overlap there must produce no event on
    // either side.
    guard.getComponent<eng::Collider>()->meetsTriggers = false;
    auto& gate = trigger("Gate", {0, 0, 6}, {4, 4, 2});
    auto& gateLog = gate.addComponent<ContactLog>();
    auto& truckLog = truck.addComponent<ContactLog>();
    auto& guardLog = guard.addComponent<ContactLog>();
    // The body has left the gate once the truck is at z = 8, and the guard's front, 1.75 m ahead,
    // strikes the wall's face at 13.5 when the truck is at 11.75. The trigger events are therefore
    // over before the collision.
    box("Wall", {0, 0, 14}, {6, 6, 1});
    rb.setVelocity({0, 0, 10});
    seconds(2.0);
    EXPECT_EQ(gateLog.events, (Events{"trigger-enter Body", "trigger-exit Body"}));
    ASSERT_GE(truckLog.events.size(), 3u);
    // Only the first three events are compared, since what follows the impact depends on how the
    // truck bounces.
    EXPECT_EQ(Events(truckLog.events.begin(), truckLog.events.begin() + 3),
              (Events{"trigger-enter Gate", "trigger-exit Gate", "collision-enter Wall"}));
    ASSERT_FALSE(guardLog.events.empty());
    // A collision as its very first event shows that the guard heard nothing while passing the
    // gate.
    EXPECT_EQ(guardLog.events.front(), "collision-enter Wall");
}

TEST_F(ContactEventsTest, ABodysOwnTriggerDoesNotTouchIt) {
    auto& truck = box("Truck", {0, 0, 0}, {2, 2, 2}, 1.0f);
    body(truck).useGravity = false;
    auto& sensor = engine.createObject("Sensor", &truck);
    auto& c = sensor.addComponent<eng::SphereCollider>();
    c.isTrigger = true;
    // The sphere encloses the truck's own 2 m box, so the two overlap from the start.
    c.radius = 3.0f;
    auto& log = truck.addComponent<ContactLog>();
    seconds(0.5);
    EXPECT_TRUE(log.events.empty());
    // But it rides along and meets others.
    box("Post", {0, 0, 6}, {1, 1, 1});
    body(truck).setVelocity({0, 0, 4});
    // The sensor reaches the post's face at 5.5 when the truck is at z = 2.5, after about 0.6 s.
    // At the end the truck is near z = 4 with its front at 5, so its solid box has not hit the
    // post.
    seconds(1.0);
    EXPECT_EQ(log.events, (Events{"trigger-enter Post"}));
}

TEST_F(ContactEventsTest, CallbackThatDeactivatesTheTriggerItTouchedIsSafe) {
    // The puck is made first, so its side of the pair hears the begin first.
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 5});
    auto& log = puck.addComponent<ContactLog>();
    auto& zone = trigger("Zone", {0, 0, 6}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ContactLog>();
    log.onTriggerEnter = [](eng::Collider& other) { other.gameObject().setActive(false); };
    seconds(1.5);
    // The puck heard the begin, then the end the deactivation caused; the zone's own
    // component was switched off with it before its turn.
    EXPECT_EQ(log.events, (Events{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_TRUE(zoneLog.events.empty());

    // Back on while the puck is inside: a new contact begins.
    body(puck).setVelocity({0, 0, 0});
    puck.transform().setPosition({0, 0, 6});
    // Left in place, the hook would switch the zone off again as soon as the new contact began.
    log.onTriggerEnter = nullptr;
    zone.setActive(true);
    seconds(0.2);
    EXPECT_EQ(log.events, (Events{"trigger-enter Zone", "trigger-exit Zone", "trigger-enter Zone"}));
    EXPECT_EQ(zoneLog.events, (Events{"trigger-enter Puck"}));
}

TEST_F(ContactEventsTest, DestroyingDuringDispatchIsSafe) {
    // A Ref tests false once its object is destroyed, whereas a plain reference could not be
    // checked afterwards.
    eng::Ref<eng::GameObject> zone(trigger("Zone", {0, 0, 6}, {8, 4, 4}));
    // Two pucks reach the zone in the same step; the first one's callback destroys it.
    auto& first = mover("First", {-2, 0, 0}, {0, 0, 5});
    auto& second = mover("Second", {2, 0, 0}, {0, 0, 5});
    auto& firstLog = first.addComponent<ContactLog>();
    auto& secondLog = second.addComponent<ContactLog>();
    // Both pucks get the same hook, so the test does not depend on which of them is told first.
    auto destroyOther = [this](eng::Collider& other) { engine.destroy(other.gameObject()); };
    firstLog.onTriggerEnter = destroyOther;
    secondLog.onTriggerEnter = destroyOther;
    seconds(2.0);
    EXPECT_FALSE(zone);
    // Exactly one puck heard the zone begin; it then heard it end.
    const size_t heard = firstLog.events.size() + secondLog.events.size();
    EXPECT_EQ(heard, 2u);
    // The two pucks' colliders are left; the zone's is gone.
    EXPECT_EQ(world().colliderCount(), 2u);
}

TEST_F(ContactEventsTest, CallbackDestroyingItsOwnObjectIsSafe) {
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 8});
    auto& log = puck.addComponent<ContactLog>();
    auto& wall = box("Wall", {0, 0, 5}, {10, 4, 1});
    auto& wallLog = wall.addComponent<ContactLog>();
    // The puck is destroyed while a method of its own component is still running, so the object
    // must stay valid until that call returns.
    log.onCollisionEnter = [this, &puck](eng::Collision&) { engine.destroy(puck); };
    seconds(1.5);
    EXPECT_EQ(engine.find("Puck"), nullptr);
    // The wall heard nothing: its turn came after the puck was gone.
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(ContactEventsTest, DestroyedBetweenStepsEndsTheContactForTheOtherSide) {
    auto& zone = trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 0});
    auto& zoneLog = zone.addComponent<ContactLog>();
    seconds(0.2);
    ASSERT_EQ(zoneLog.events, (Events{"trigger-enter Puck"}));
    // No step is running here, so the end of the contact has to be delivered later. The zone's log
    // reads the puck's name in its exit callback, so that must happen while the puck can still be
    // used.
    engine.destroy(puck);
    frames(3);  // the puck's memory is freed at the end of the first of these frames
    EXPECT_EQ(zoneLog.events, (Events{"trigger-enter Puck", "trigger-exit Puck"}));
}

TEST_F(ContactEventsTest, ObjectsMadeInACallbackJoinAfterTheDispatch) {
    ground();
    auto& zone = trigger("Zone", {0, 1, 0}, {4, 2, 4});
    auto& puck = mover("Puck", {0, 1, -6}, {0, 0, 6});
    auto& log = puck.addComponent<ContactLog>();
    eng::GameObject* made = nullptr;
    log.onTriggerEnter = [&](eng::Collider&) {
        // Keeps a second enter from making another crate and overwriting `made`.
        if (made) return;
        made = &box("Crate", {10, 5, 10}, glm::vec3(1), 1.0f);
        // Moving the zone far away ends the contact, which accounts for the exit expected below.
        zone.transform().setPosition({0, 1, 50});  // moving a trigger is fine too
    };
    seconds(2.0);
    ASSERT_NE(made, nullptr);
    // The crate started at y = 5, so resting at half its 1 m height shows that its body and
    // collider both joined the world.
    EXPECT_NEAR(made->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(log.events, (Events{"trigger-enter Zone", "trigger-exit Zone"}));
}

TEST_F(ContactEventsTest, FreezingInACallbackStopsTheBodyWhereItStands) {
    auto& zone = trigger("Zone", {0, 0, 10}, {4, 4, 4});
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 10});
    auto& log = puck.addComponent<ContactLog>();
    glm::vec3 atEntry{0};
    log.onTriggerEnter = [&](eng::Collider&) {
        // The position is taken after the switch and later compared exactly, so even the rest of
        // the current step must not move the puck.
        body(puck).setKinematic(true);
        atEntry = puck.transform().position();
    };
    seconds(2.0);
    ASSERT_EQ(log.events, (Events{"trigger-enter Zone"}));
    EXPECT_EQ(puck.transform().position(), atEntry);
    // The puck's front is 0.5 m ahead of its centre, and the extra 0.1 m is tolerance. At first
    // touch the centre is near z = 7.5, so the tested point is near 8.1, just inside the zone's
    // face at 8.
    EXPECT_TRUE(zone.getComponent<eng::BoxCollider>()->bounds().contains(puck.transform().position() +
                                                                         glm::vec3(0, 0, 0.6f)));
}

TEST_F(ContactEventsTest, KinematicSwitchKeepsTheContact) {
    ground();
    auto& crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1), 1.0f);
    auto& log = crate.addComponent<ContactLog>();
    seconds(0.5);
    ASSERT_EQ(log.events, (Events{"collision-enter Ground"}));
    // Switching to kinematic and back must not rebuild the contact, which would show up as an
    // extra exit and enter.
    body(crate).setKinematic(true);
    seconds(0.5);
    body(crate).setKinematic(false);
    seconds(0.5);
    EXPECT_EQ(log.events, (Events{"collision-enter Ground"}));
}

TEST_F(ContactEventsTest, TurningASolidIntoATriggerEndsOneKindAndBeginsTheOther) {
    ground();
    auto& crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1), 1.0f);
    auto& log = crate.addComponent<ContactLog>();
    seconds(0.5);
    crate.getComponent<eng::BoxCollider>()->isTrigger = true;
    // As a trigger the crate is no longer held up by the ground, so without this it would fall
    // through and might add an exit.
    body(crate).isKinematic = true;
    seconds(0.2);
    EXPECT_EQ(log.events,
              (Events{"collision-enter Ground", "collision-exit Ground", "trigger-enter Ground"}));
}

TEST_F(ContactEventsTest, DisabledComponentsHearNothing) {
    auto& zone = trigger("Zone", {0, 0, 5}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ContactLog>();
    // The puck still crosses the zone, between about 0.25 s and 0.75 s, so the empty log comes
    // from the disabled component and not from a missed contact.
    zoneLog.setEnabled(false);
    mover("Puck", {0, 0, 0}, {0, 0, 10});
    seconds(1.5);
    EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(ContactEventsTest, AnErrorInACallbackIsLoggedAndOthersStillRun) {
    auto sink = std::make_shared<eng::MemoryLogSink>();
    eng::Log::addSink(sink);
    auto& zone = trigger("Zone", {0, 0, 5}, {4, 4, 4});
    auto& zoneLog = zone.addComponent<ContactLog>();
    auto& puck = mover("Puck", {0, 0, 0}, {0, 0, 10});
    auto& log = puck.addComponent<ContactLog>();
    // Using an empty Ref raises an error inside the callback. The engine must catch it, log it
    // with the component, method and object path, and go on to deliver the zone's events.
    log.onTriggerEnter = [](eng::Collider&) { eng::Ref<eng::GameObject>()->setActive(true); };
    seconds(1.5);
    eng::Log::removeSink(sink);
    EXPECT_EQ(zoneLog.events, (Events{"trigger-enter Puck", "trigger-exit Puck"}));
    // The message is matched by its beginning, so text after it may vary.
    bool logged = false;
    for (const auto& line : sink->lines())
        logged |= line.starts_with("Error in ContactLog.OnTriggerEnter on /Puck: null reference");
    EXPECT_TRUE(logged);
}

}  // namespace

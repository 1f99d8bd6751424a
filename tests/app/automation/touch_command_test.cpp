// The scenario command `touch` on a small physics scene: the truck goes into the named
// object's own trigger, the contact follows from the physics step, and a touch that enters
// no trigger fails its line.

#include "app/automation/driving_commands.h"
#include "app/automation/scenario.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/status_assertions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace eng;
using app::ScenarioRunner;

/// Logs each trigger the truck enters, by the trigger's object name.
class EntryLog final : public Component {
    ENG_COMPONENT(EntryLog)
public:
    // Logs the object's plain name, not its path, so the FlagOff of either finish line gives the
    // same text. Tests that must tell them apart check the truck's position.
    void OnTriggerEnter(Collider& other) override {
        log(fmt::format("entered {}", other.gameObject().name()));
    }
};

// Sets up a yard with ground, a truck, two finish lines and two objects that cannot be touched.
// The truck carries the EntryLog, so scripts can check contacts through the log.
class TouchCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>();
        scene->name = "Yard";
        engine.adoptScene(std::move(scene));
        PhysicsWorld::of(engine);
        auto& ground = engine.createObject("Ground").addComponent<BoxCollider>();
        ground.size = {400, 1, 400};
        // With a height of 1 this puts the top of the ground at y = 0.
        ground.center = {0, -0.5f, 0};

        truck = &engine.createObject("Truck");
        // The body then spans z from -63.05 to -56.15, well clear of the nearest trigger, which
        // begins at z = -19. An entry is therefore the result of a touch and not of the starting
        // place.
        truck->transform().setPosition({0, 0, -60});
        truck->addComponent<Rigidbody>().mass = 8000;
        body = &truck->addComponent<BoxCollider>();
        body->center = {0, 1.95f, 0.4f};
        body->size = {2.5f, 2.5f, 6.9f};
        truck->addComponent<EntryLog>();

        // A finish line's volume with its flag-off zone 18 m before it: the two together span
        // 20 m, and the middle of that span is inside neither.
        addFinish("Finish", {0, 0, 0});
        // Has the same tag as the first line. At x = 60 its triggers span 53 to 67, apart from the
        // first line's -7 to 7.
        addFinish("Finish2", {60, 0, 0});
        engine.createObject("Sign").transform().setPosition({30, 0, 0});
        GameObject& hidden = engine.createObject("Hidden");
        // Given a trigger before it is switched off, so the refusal is about being inactive and
        // not about lacking a collider.
        addTrigger(hidden, {14, 5, 3});
        hidden.setActive(false);
    }
    static void addTrigger(GameObject& o, const glm::vec3& size) {
        auto& trigger = o.addComponent<BoxCollider>();
        trigger.isTrigger = true;
        // Half of the usual height of 5, so the volume stands on the ground from y = 0 to 5.
        trigger.center = {0, 2.5f, 0};
        trigger.size = size;
    }
    // Only the parent gets the tag. For a line at z = 0 its own trigger covers z from -1.5 to 1.5
    // and the child's covers -19 to -17, so a touch aimed at their joint middle, z = -8.75, would
    // miss both.
    void addFinish(const char* name, const glm::vec3& at) {
        GameObject& line = engine.createObject(name);
        line.setTag("Finish");
        line.transform().setPosition(at);
        addTrigger(line, {14, 5, 3});
        GameObject& flagOff = engine.createObject("FlagOff", &line);
        flagOff.transform().setLocalPosition({0, 0, -18});
        addTrigger(flagOff, {14, 5, 2});
    }
    Status run(const std::string& text) { return runner.runText(text, "touch.txt"); }

    Engine engine;
    GameObject* truck = nullptr;
    BoxCollider* body = nullptr;
    // The outer lambda runs at once, while `truck` is still null. It only stores the inner one,
    // which reads `truck` when a `touch` line is executed, after SetUp has filled it in. Capturing
    // the pointer's value here instead would keep the null.
    ScenarioRunner runner{engine, 1.0 / 60, [this] {
                              app::ScenarioHooks h;
                              h.touch = [this](const std::string& word) {
                                  return touchTagOrComponent(engine, *truck, word);
                              };
                              return h;
                          }()};
};

// The mark drops anything logged while the truck settles for five frames. The last line guards
// against aiming at the child's trigger as well as the object's own.
TEST_F(TouchCommandTest, ATagTakesTheTruckIntoTheObjectsOwnTriggerNotItsChilds) {
    EXPECT_TRUE(testsupport::succeeded(run("frames 5\n"
                                           "mark\n"
                                           "touch Finish\n"
                                           "frames 3\n"
                                           "expect-log entered Finish\n"
                                           "expect-no-log entered FlagOff\n")));
}

// The second mark opens a new window, so the entry into Finish2 has to come from the second touch.
TEST_F(TouchCommandTest, APathTakesTheTruckIntoThatObjectsTrigger) {
    EXPECT_TRUE(testsupport::succeeded(run("frames 5\n"
                                           "mark\n"
                                           "touch /Finish2/FlagOff\n"
                                           "frames 3\n"
                                           "expect-log entered FlagOff\n"
                                           "mark\n"
                                           "touch /Finish2\n"
                                           "frames 3\n"
                                           "expect-log entered Finish2\n")));
    EXPECT_GT(truck->transform().position().x, 50.0f) << "the second line, not the first of its tag";
}

// A truck whose body meets no triggers (only a bumper that passes through them) is put in the
// volume, but enters nothing: the line fails rather than reporting a contact that never comes.
TEST_F(TouchCommandTest, ATouchThatEntersNoTriggerFailsItsLine) {
    // The truck has no other collider, so nothing is left that could enter a trigger.
    body->meetsTriggers = false;
    // No line follows the touch, so the failure has to come from the `touch` line itself and not
    // from a later expectation.
    EXPECT_TRUE(testsupport::failedWith(
        run("frames 5\ntouch Finish"),
        "touch.txt:2: touch Finish: the truck /Truck did not enter the trigger of /Finish"));
}

struct Miss {
    std::string target;
    std::string error;
};

// Names a failing case by its target alone; GoogleTest finds it through the namespace of Miss.
void PrintTo(const Miss& c, std::ostream* os) { *os << c.target; }

class TouchMisses : public TouchCommandTest, public ::testing::WithParamInterface<Miss> {};

TEST_P(TouchMisses, FailTheLineNamingTheTarget) {
    // Taken before the script runs. Compared exactly, because a refused target must leave the
    // truck untouched rather than move it and then put it back nearby.
    const glm::vec3 before = truck->transform().position();
    EXPECT_TRUE(testsupport::failedWith(run("touch " + GetParam().target),
                                        "touch.txt:1: touch " + GetParam().target + ": " + GetParam().error));
    EXPECT_EQ(truck->transform().position(), before) << "nothing moves";
}

// A leading slash makes the word a path; a bare word is looked up as a tag or a component. The
// truck does have an active collider, so it is refused for being the truck itself.
INSTANTIATE_TEST_SUITE_P(Targets, TouchMisses,
                         ::testing::Values(Miss{"/Sign", "/Sign has no active collider to touch"},
                                           Miss{"/Nowhere", "no object /Nowhere in the loaded scenes"},
                                           Miss{"/Hidden", "/Hidden is not active"},
                                           Miss{"/Truck", "/Truck is part of the truck"},
                                           Miss{"Nothing", "no active object tagged or carrying 'Nothing'"}));

}  // namespace

// Weak references: null as soon as the target is destroyed, errors on dereference, and
// memory that lives until the end of the frame.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::GameObject;
using eng::Ref;

using WeakRefTest = CoreTest;

TEST_F(WeakRefTest, ReadsNullAtOnceWhenTheObjectIsDestroyed) {
    GameObject& truck = make("Truck");
    GameObject& wheel = make("Wheel", &truck);
    Probe& onWheel = wheel.addComponent<Probe>();
    Ref<GameObject> toTruck = &truck;
    Ref<GameObject> toWheel = &wheel;
    Ref<Probe> toProbe = &onWheel;
    ASSERT_TRUE(toTruck);
    ASSERT_EQ(toWheel.get(), &wheel);

    engine->destroy(truck);
    // Not after the frame: at once, children and their components included.
    EXPECT_FALSE(toTruck);
    EXPECT_TRUE(toTruck == nullptr);
    EXPECT_EQ(toWheel.get(), nullptr);
    EXPECT_EQ(toProbe.get(), nullptr);
    // The memory stays until the end of the frame, so callbacks still on the stack are safe.
    EXPECT_TRUE(toTruck.isSet());
    EXPECT_TRUE(truck.isDestroyed());

    step();
    EXPECT_FALSE(toTruck.isSet()) << "freed at the end of the frame";
    EXPECT_FALSE(toProbe.isSet());
    EXPECT_EQ(engine->find("Truck"), nullptr);
}

TEST_F(WeakRefTest, ReadsNullWhenOnlyTheComponentIsDestroyed) {
    GameObject& o = make("O");
    Probe& p = o.addComponent<Probe>();
    Ref<Probe> ref = &p;
    Ref<GameObject> obj = &o;
    engine->destroy(p);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(obj.get(), &o);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    step();
    EXPECT_FALSE(ref.isSet());
    EXPECT_TRUE(obj);
}

TEST_F(WeakRefTest, DereferencingNullRaisesNullReference) {
    Ref<GameObject> empty;
    EXPECT_FALSE(empty.isSet());
    try {
        (void)empty->name();
        FAIL() << "dereferencing an empty reference must raise";
    } catch (const eng::NullReference& e) {
        EXPECT_STREQ(e.what(), "null reference: GameObject is missing or destroyed");
    }

    Probe& p = probe("P");
    Ref<Probe> gone = &p;
    engine->destroy(p);
    EXPECT_THROW((void)*gone, eng::NullReference);
    EXPECT_THROW((void)gone->name(), eng::EngineError) << "a NullReference is an EngineError";
    EXPECT_THROW(eng::require(static_cast<GameObject*>(nullptr), "the panel"), eng::NullReference);
}

TEST_F(WeakRefTest, EqualityIsIdentityOfTheTarget) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    Ref<GameObject> a1 = &a, a2 = a, b1 = &b, none = nullptr;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b1);
    EXPECT_TRUE(none == nullptr);
    a2 = nullptr;
    EXPECT_FALSE(a2.isSet());
    EXPECT_TRUE(a2 == none);
}

TEST_F(WeakRefTest, NullReferenceInsideACallbackEndsOnlyThatStep) {
    // A static that a component publishes about itself, as scene-wide Instance statics are.
    static Ref<Probe> instance;
    GameObject& panel = make("Panel");
    Probe& owner = probe("Owner");
    instance = &owner;
    Ref<GameObject> toPanel = &panel;
    int after = 0;
    probe("Reader").on("Update", [&](Probe&) {
        toPanel->setActive(false);
        ++after;
    });
    step();
    EXPECT_EQ(after, 1);

    engine->destroy(panel);
    engine->destroy(owner.gameObject());
    EXPECT_EQ(instance.get(), nullptr) << "statics are weak handles too";
    step(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(
        logs->count("Error in Probe.Update on /Reader: null reference: GameObject is missing or destroyed"),
        2)
        << allLogs();
    EXPECT_EQ(countOf("Reader.Update"), 3) << "Update keeps running in later frames";
    instance = nullptr;
}

}  // namespace
}  // namespace coretest

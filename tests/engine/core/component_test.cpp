// Component lifecycle: the order of callbacks, execution order, enabling, and components
// destroyed before they start.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::GameObject;

using LifecycleTest = CoreTest;

// The journal holds one "label.callback" entry per call, so comparing the whole list checks the
// order and also that nothing extra ran.
TEST_F(LifecycleTest, CallbacksFollowTheLifecycle) {
    GameObject& o = make("A");
    o.addComponent<Probe>();
    // Awake and OnEnable run inside addComponent on an active object.
    EXPECT_EQ(journal(), (Entries{"A.Awake", "A.OnEnable"}));

    // The first frame of 0.01 s stays below the fixed step and so has no FixedUpdate; the second
    // brings the total to 0.02 s.
    step(2, 0.01);
    // The second frame owes one fixed step of 0.02 s, which runs before Update.
    EXPECT_EQ(journal(), (Entries{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                  "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    journal().clear();
    // Both callbacks run inside destroy itself, as the journal is compared before another frame is
    // stepped.
    engine->destroy(o);
    EXPECT_EQ(journal(), (Entries{"A.OnDisable", "A.OnDestroy"}));
    step(3);
    EXPECT_EQ(journal(), (Entries{"A.OnDisable", "A.OnDestroy"})) << "no callbacks after destroy";
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    GameObject& o = make("Later");
    // Has to come before addComponent, which on an active object would run Awake at once.
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    step(3);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(p.hasAwoken());

    // Awake and OnEnable run inside this call, while Start waits for the next frame.
    o.setActive(true);
    EXPECT_EQ(journal(), (Entries{"Later.Awake", "Later.OnEnable"}));
    step();
    EXPECT_EQ(journalOf({"Start", "Update"}), (Entries{"Later.Start", "Later.Update"}));

    // Awake runs once only, however often the object is activated again.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(countOf("Later.Awake"), 1);
    EXPECT_EQ(countOf("Later.OnEnable"), 2);
}

TEST_F(LifecycleTest, ActivatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    // Late comes first in scene order, so only the missing Start keeps it out of this frame.
    GameObject& late = make("Late");
    late.setActive(false);
    late.addComponent<Probe>();
    // Late is already in the scene when Switch wakes it in the middle of the Update phase, so the
    // frame must cope with a component becoming active while it is being run.
    probe("Switch").on("Update", [&](Probe&) { late.setActive(true); });
    journal().clear();

    step();
    // Late is woken inside the call but gets neither Update nor LateUpdate before its Start.
    EXPECT_EQ(journalOf({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
              (Entries{"Switch.Start", "Switch.Update", "Late.Awake", "Late.OnEnable", "Switch.LateUpdate"}));
    journal().clear();
    // Late now gets its Start, then its Update ahead of Switch's, because it is first in scene
    // order.
    step();
    EXPECT_EQ(journalOf({"Start", "Update"}), (Entries{"Late.Start", "Late.Update", "Switch.Update"}));
}

// --- execution order ---------------------------------------------------------------------

struct OrderCase {
    const char* name;
    std::vector<std::pair<std::string, int>> objects;  ///< scene order: name, order value
    // Written as "Name.Start"; the expected Awake and Update orders are derived from the same
    // list.
    Entries expectedStarts;
};

class ExecutionOrderTest : public CoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ExecutionOrderTest, StartsAndUpdatesRunByOrderValueThenSceneOrder) {
    // The objects come from a loaded scene rather than from make(), because on a live object Awake
    // runs inside addComponent, before an order value could be set.
    CodeScenes scenes;
    scenes.define("Level", [](eng::Scene& s) {
        GameObject* parent = nullptr;
        for (auto& [name, order] : GetParam().objects) {
            // Every second object is a child of the one before, so scene order crosses the hierarchy.
            GameObject& o = CodeScenes::object(s, name, parent);
            // The order is set after addComponent returns, yet Awake is expected to follow it, so
            // loading must build the whole scene before waking its components.
            o.addComponent<Probe>().order = order;
            // Alternates roots and children: with A, B and C, A is a root, B is its child and C is
            // a root again. Scene order therefore runs through a parent's children before the next
            // root.
            parent = parent ? nullptr : &o;
        }
    });
    restart({{{"Level", "level"}}, scenes.reader()});
    engine->loadScene("Level");
    // Exactly one frame, since the expected list has one Update for each object.
    step();

    Entries awakes, updates;
    for (const std::string& e : GetParam().expectedStarts) {
        // Cuts at the dot: "Flow.Start" gives "Flow", from which "Flow.Awake" and "Flow.Update"
        // are made.
        const std::string object = e.substr(0, e.find('.'));
        awakes.push_back(object + ".Awake");
        updates.push_back(object + ".Update");
    }
    EXPECT_EQ(journalOf({"Start"}), GetParam().expectedStarts);
    EXPECT_EQ(journalOf({"Awake"}), awakes);
    EXPECT_EQ(journalOf({"Update"}), updates);
}

// Sorting must be stable. In TiesKeepSceneOrder the values 5, -5, 5, -5, 0 put Early1 before
// Early2 and Late1 before Late2, as they stand in the scene, with Mid between the pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutionOrderTest,
    ::testing::Values(OrderCase{"SceneOrderWhenAllDefault",
                                {{"A", 0}, {"B", 0}, {"C", 0}},
                                {"A.Start", "B.Start", "C.Start"}},
                      OrderCase{"LowerValuesFirst",
                                {{"Collision", 10}, {"Flow", -20}, {"Plain", 0}, {"Truck", -10}},
                                {"Flow.Start", "Truck.Start", "Plain.Start", "Collision.Start"}},
                      OrderCase{"TiesKeepSceneOrder",
                                {{"Late1", 5}, {"Early1", -5}, {"Late2", 5}, {"Early2", -5}, {"Mid", 0}},
                                {"Early1.Start", "Early2.Start", "Mid.Start", "Late1.Start", "Late2.Start"}}),
    CaseName());

TEST_F(LifecycleTest, OrderValueAlsoAppliesToComponentsAddedLater) {
    probe("Second").order = 0;
    Probe& first = make("First").addComponent<Probe>();
    // Awake has already run by now, so the value can only affect the frame phases. Each phase
    // finishes for both components before the next begins.
    first.order = -1;
    step();
    EXPECT_EQ(journalOf({"Start", "Update", "LateUpdate"}),
              (Entries{"First.Start", "Second.Start", "First.Update", "Second.Update", "First.LateUpdate",
                       "Second.LateUpdate"}));
}

// --- enabling ----------------------------------------------------------------------------

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallbacksAndStartsWhenEnabled) {
    Probe& p = probe("P");
    // The object is active, so OnDisable is reported inside this call, paired with the OnEnable
    // from adding the component.
    p.setEnabled(false);
    EXPECT_EQ(journal(), (Entries{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    step(3);
    EXPECT_EQ(countOf("P.Start"), 0);
    EXPECT_EQ(countOf("P.Update"), 0);

    // Start is put off, not lost: three frames passed while the component was disabled, and it
    // still comes before the first Update.
    p.setEnabled(true);
    EXPECT_EQ(journal().back(), "P.OnEnable");
    step();
    EXPECT_EQ(journalOf({"Start", "Update"}), (Entries{"P.Start", "P.Update"}));
    EXPECT_TRUE(p.isActiveAndEnabled());
}

TEST_F(LifecycleTest, EnablingOnInactiveObjectCallsNothingUntilActivation) {
    GameObject& o = make("O");
    Probe& p = o.addComponent<Probe>();
    o.setActive(false);
    // Drops Awake, OnEnable and the OnDisable from switching the object off, so that only the
    // effect of the flag is looked at.
    journal().clear();
    p.setEnabled(false);
    p.setEnabled(true);
    // Leaves the flag off, so activating the object below must not enable the component.
    p.setEnabled(false);
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    EXPECT_TRUE(journal().empty()) << "a disabled component gets no OnEnable";
    p.setEnabled(true);
    EXPECT_EQ(journal(), (Entries{"O.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotAwokenLessOnEnable) {
    GameObject& o = make("O");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    // Set before the component has woken, so there is no earlier OnEnable and no OnDisable is
    // owed.
    p.setEnabled(false);
    o.setActive(true);
    // Awake follows the object, not the flag; OnEnable waits for the flag.
    EXPECT_EQ(journal(), (Entries{"O.Awake"}));
}

// --- destroyed before starting -------------------------------------------------------------

struct EarlyDestroyCase {
    const char* name;
    /// Builds the scene; the component under test is on the object "Victim".
    std::function<void(eng::Engine&, GameObject& victim)> arrange;
    // The journal after three frames, without FixedUpdate.
    Entries expected;
};

class DestroyedInAwakeTest : public CoreTest, public ::testing::WithParamInterface<EarlyDestroyCase> {};

TEST_P(DestroyedInAwakeTest, NeverStartsAndGetsNoFurtherCallbacks) {
    GameObject& victim = make("Victim");
    // Keeps the object asleep while the case adds its components and handlers; they all wake
    // together in setActive(true) below.
    victim.setActive(false);
    GetParam().arrange(*engine, victim);
    victim.setActive(true);
    step(3);
    // FixedUpdate is left out because the number of fixed steps in three frames depends on the
    // frame time, which is not what is tested here.
    EXPECT_EQ(journalWithout("FixedUpdate"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyedInAwakeTest,
    ::testing::Values(
        EarlyDestroyCase{"DestroysItself",
                         [](eng::Engine& e, GameObject& v) {
                             // Awake has run, so OnDestroy is owed; OnEnable has not, so there is
                             // no OnDisable.
                             v.addComponent<Probe>().on("Awake", [&e](Probe& p) { e.destroy(p); });
                         },
                         {"Victim.Awake", "Victim.OnDestroy"}},
        EarlyDestroyCase{"DestroysItsObject",
                         [](eng::Engine& e, GameObject& v) {
                             v.addComponent<Probe>().on("Awake",
                                                        [&e](Probe& p) { e.destroy(p.gameObject()); });
                             Probe& other = v.addComponent<Probe>();
                             // Gives the second component its own name in the journal. It is
                             // destroyed with the object before its turn to wake, so no "Other"
                             // entry is expected.
                             other.label = "Other";
                         },
                         {"Victim.Awake", "Victim.OnDestroy"}},
        EarlyDestroyCase{"DestroyedByAnEarlierComponentBeforeItsAwake",
                         [](eng::Engine& e, GameObject& v) {
                             // Added first, so it wakes first and can destroy the target before
                             // the target's Awake. The target keeps the label "Victim", and the
                             // absence of such entries shows that it got no callbacks, while the
                             // killer runs on for all three frames.
                             Probe& killer = v.addComponent<Probe>();
                             killer.label = "Killer";
                             Probe& target = v.addComponent<Probe>();
                             killer.on("Awake", [&e, &target](Probe&) { e.destroy(target); });
                         },
                         {"Killer.Awake", "Killer.OnEnable", "Killer.Start", "Killer.Update",
                          "Killer.LateUpdate", "Killer.Update", "Killer.LateUpdate", "Killer.Update",
                          "Killer.LateUpdate"}},
        EarlyDestroyCase{"DisablesItselfInAwake",
                         [](eng::Engine&, GameObject& v) {
                             // Switching the flag off inside Awake holds back the OnEnable that
                             // would have followed, and with it Start and the frame callbacks.
                             v.addComponent<Probe>().on("Awake", [](Probe& p) { p.setEnabled(false); });
                         },
                         {"Victim.Awake"}},
        EarlyDestroyCase{"DestroyedInOnEnable",
                         [](eng::Engine& e, GameObject& v) {
                             // OnEnable has already been entered, so the destroy must report
                             // OnDisable before OnDestroy.
                             v.addComponent<Probe>().on("OnEnable", [&e](Probe& p) { e.destroy(p); });
                         },
                         {"Victim.Awake", "Victim.OnEnable", "Victim.OnDisable", "Victim.OnDestroy"}}),
    CaseName());

TEST_F(LifecycleTest, DestroyedAfterAwakeBeforeStartPhaseNeverStarts) {
    Probe& p = probe("P");
    // Falls between OnEnable, which ran on adding, and the first frame, which would have called
    // Start.
    engine->destroy(p);
    step();
    EXPECT_EQ(journal(), (Entries{"P.Awake", "P.OnEnable", "P.OnDisable", "P.OnDestroy"}));
}

// Destroying again from inside the destroy callbacks must neither recurse nor repeat them.
struct RedestroyCase {
    const char* name;
    bool destroyObject;  ///< the first destroy: the object (else the component alone)
    const char* callback;
    bool againObject;  ///< destroyed again from `callback`: the object (else the component)
};

class DestroyReentryTest : public CoreTest, public ::testing::WithParamInterface<RedestroyCase> {};

TEST_P(DestroyReentryTest, CallbacksRunOnce) {
    const RedestroyCase& c = GetParam();
    GameObject& o = make("O");
    Probe& p = o.addComponent<Probe>();
    Probe& sibling = o.addComponent<Probe>();
    // The sibling has no handler; its entries tell whether the whole object was destroyed or only
    // the one component.
    sibling.label = "Sibling";
    // Starts false, so the check at the end also fails if the callback did not run at all.
    bool readNull = false;
    p.on(c.callback, [&](Probe& self) {
        // A reference made inside the callback must already read as null, which means the
        // component is marked destroyed before its callbacks run.
        readNull = eng::Ref<Probe>(&self).get() == nullptr;
        if (c.againObject)
            engine->destroy(self.gameObject());
        else
            engine->destroy(self);
    });
    if (c.destroyObject)
        engine->destroy(o);
    else
        engine->destroy(p);
    // Gives a repeated destroy that was put off to the next frame the chance to show up in the
    // counts.
    step();
    EXPECT_EQ(countOf("O.OnDisable"), 1);
    EXPECT_EQ(countOf("O.OnDestroy"), 1);
    EXPECT_TRUE(readNull) << "the component reads as destroyed inside its own " << c.callback;
    // The sibling goes if either destroy names the object. In ComponentThenObjectInOnDestroy the
    // flags are false and true, so it is destroyed once; in ComponentAgainInOnDestroy both are
    // false, so it stays.
    const bool siblingGoes = c.destroyObject || c.againObject;
    EXPECT_EQ(countOf("Sibling.OnDisable"), siblingGoes ? 1 : 0);
    EXPECT_EQ(countOf("Sibling.OnDestroy"), siblingGoes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyReentryTest,
    ::testing::Values(RedestroyCase{"ComponentAgainInOnDestroy", false, "OnDestroy", false},
                      RedestroyCase{"ComponentThenObjectInOnDestroy", false, "OnDestroy", true},
                      RedestroyCase{"ComponentThenObjectInOnDisable", false, "OnDisable", true},
                      RedestroyCase{"ObjectThenComponentInOnDestroy", true, "OnDestroy", false},
                      RedestroyCase{"ObjectAgainInOnDisable", true, "OnDisable", true},
                      RedestroyCase{"ObjectAgainInOnDestroy", true, "OnDestroy", true}),
    CaseName());

TEST_F(LifecycleTest, DestroyingASiblingFromOnDisableStillDisablesItFirst) {
    GameObject& root = make("Root");
    Probe& first = probe("First", &root);
    probe("Second", &root);
    // Runs while Root is being switched off and before Second's turn, so find must still return an
    // object in that tree: the result is used without a check.
    first.on("OnDisable", [&](Probe&) { engine->destroy(*engine->find("Root/Second")); });
    root.setActive(false);
    // Second was still enabled when destroyed, so its OnDisable comes first, and the rest of
    // Root's deactivation must not report it again.
    EXPECT_EQ(journalOf({"OnDisable", "OnDestroy"}),
              (Entries{"First.OnDisable", "Second.OnDisable", "Second.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentNeverAwokenGetsNoDestroyCallbacks) {
    GameObject& o = make("Asleep");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    // Without an Awake there is nothing to pair OnDisable or OnDestroy with, so the component goes
    // silently.
    engine->destroy(p);
    // Activating the object afterwards must not wake the destroyed component.
    o.setActive(true);
    step();
    EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace coretest

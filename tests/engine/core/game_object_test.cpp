// GameObject: immediate activation, OnEnable/OnDisable on hierarchy changes, and look-ups.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::GameObject;

using ActivationTest = CoreTest;

// The panels are switched off and one is switched back on from inside another object's Update, and
// the state is read again in that same callback. If setActive were queued until the end of the
// frame, the list read there would hold all three panels instead of Panel2 alone.
TEST_F(ActivationTest, SetActiveTakesEffectInsideTheCall) {
    std::vector<GameObject*> panels;
    for (const char* name : {"Panel1", "Panel2", "Panel3"}) panels.push_back(&probe(name).gameObject());
    // One frame runs first so that the panels' own wake-up entries are in the journal before it is
    // cleared. What is recorded afterwards comes from Menu and from the toggling.
    step();
    journal().clear();

    Entries seenInsideUpdate;
    probe("Menu").on("Update", [&](Probe&) {
        // The guard limits the toggling to a single frame. step(2) runs two frames, and without
        // the guard the disable and enable entries would be recorded in both of them.
        if (eng::Time::frameCount() != 3) return;
        for (GameObject* p : panels) p->setActive(false);
        panels[1]->setActive(true);
        for (GameObject* p : panels)
            if (p->activeInHierarchy()) seenInsideUpdate.push_back(p->name());
    });
    step(2);

    EXPECT_EQ(seenInsideUpdate, (Entries{"Panel2"}));
    // Menu.OnEnable comes first because Menu is created after the journal was cleared. The rest
    // follows the order of the setActive calls one for one, which shows that the callbacks run
    // inside each call and are not collected or sorted.
    EXPECT_EQ(journalOf({"OnEnable", "OnDisable"}),
              (Entries{"Menu.OnEnable", "Panel1.OnDisable", "Panel2.OnDisable", "Panel3.OnDisable",
                       "Panel2.OnEnable"}));
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_FALSE(panels[2]->activeSelf());

    journal().clear();
    step();
    // Panel2 still updates before Menu although it was enabled again after Menu's OnEnable, so
    // switching an object off and on does not cost it its place in the update order.
    EXPECT_EQ(journalOf({"Update"}), (Entries{"Panel2.Update", "Menu.Update"}));
}

TEST_F(ActivationTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    GameObject& root = make("Root");
    GameObject& mid = make("Mid", &root);
    GameObject& leaf = make("Leaf", &mid);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Switching off the middle object leaves the leaf's own flag untouched and changes what the
    // leaf's hierarchy check returns. The root stays active, because the check looks upwards to
    // ancestors and not down to children.
    mid.setActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_TRUE(root.activeInHierarchy());
    // One call brings the leaf back without touching it, since its own flag was true all along.
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    // An object outside any scene (a template) is never active in hierarchy.
    GameObject detached("Template");
    EXPECT_TRUE(detached.activeSelf());
    EXPECT_FALSE(detached.activeInHierarchy());
}

// Tree for the hierarchy cases, each object with a Probe:
//   Root / Mid / Leaf          all active
//   Root / Mid / Dark          Dark inactive itself
//   Closed / Inner             Closed inactive, so Inner was never woken
struct HierarchyCase {
    const char* name;
    // Runs once on the finished tree, after the set-up entries have been cleared from the journal.
    std::function<void(eng::Engine&)> act;
    // The complete list of Awake, OnEnable and OnDisable entries in order. An empty list means
    // that the action must cause none of the three.
    Entries expected;
};

// Builds a fresh tree for each case, so an action may move or switch objects without affecting the
// next case.
class HierarchyTest : public CoreTest, public ::testing::WithParamInterface<HierarchyCase> {
protected:
    void SetUp() override {
        GameObject& root = make("Root");
        GameObject& mid = make("Mid", &root);
        make("Leaf", &mid);
        GameObject& dark = make("Dark", &mid);
        // Dark and Closed are switched off before any Probe is attached. Their probes, and the one
        // on Inner, are therefore not woken in SetUp, and the cases that activate them later can
        // expect an Awake entry.
        dark.setActive(false);
        GameObject& closed = make("Closed");
        closed.setActive(false);
        make("Inner", &closed);
        for (const char* name :
             {"Root", "Root/Mid", "Root/Mid/Leaf", "Root/Mid/Dark", "Closed", "Closed/Inner"})
            engine->find(name)->addComponent<Probe>();
        // Lets Root, Mid and Leaf go through their first frame, then drops those entries so that a
        // case sees just the effects of its own action.
        step();
        journal().clear();
    }
};

// The path must name an existing object, because the result of find is dereferenced without a
// check. Inactive objects can be addressed too, as the cases do with Closed/Inner.
GameObject& at(eng::Engine& e, const char* path) { return *e.find(path); }

TEST_P(HierarchyTest, EnableAndDisableFollowActiveInHierarchy) {
    GetParam().act(*engine);
    // No frame runs between the action and this check, so the callbacks must have happened inside
    // setActive or setParent itself.
    EXPECT_EQ(journalOf({"Awake", "OnEnable", "OnDisable"}), GetParam().expected);
    journal().clear();
    step();
    // Whatever is active in hierarchy now updates, and nothing else does.
    Entries updates;
    // The expected updates are worked out from the state of the engine, so the table needs no
    // second list. Passing true brings in components on inactive objects, which the filter then
    // removes. The cast relies on Probe being the one component type these cases add. The
    // comparison also covers order: updates must run in the order in which allComponents lists
    // them.
    for (eng::Component* c : engine->allComponents(true))
        if (c->isActiveAndEnabled()) updates.push_back(static_cast<Probe*>(c)->name() + ".Update");
    EXPECT_EQ(journalOf({"Update"}), updates);
}

// The rule behind the table is that callbacks follow a change in activeInHierarchy and not the
// call itself. Leaf moved from Mid to Root is active before and after, so nothing is expected.
// Leaf moved under Closed becomes inactive and gets OnDisable. Inner moved out of Closed becomes
// active for the first time, so Awake comes before OnEnable. Parents are listed before their
// children.
INSTANTIATE_TEST_SUITE_P(
    Cases, HierarchyTest,
    ::testing::Values(HierarchyCase{"ParentDeactivated",
                                    [](eng::Engine& e) { at(e, "Root").setActive(false); },
                                    {"Root.OnDisable", "Mid.OnDisable", "Leaf.OnDisable"}},
                      HierarchyCase{"ParentReactivated",
                                    [](eng::Engine& e) {
                                        // The first switch only prepares the case and its entries
                                        // are cleared. On the way back Mid and Leaf are enabled
                                        // without a second Awake, and Dark is absent because its
                                        // own flag is still off.
                                        at(e, "Root/Mid").setActive(false);
                                        journal().clear();
                                        at(e, "Root/Mid").setActive(true);
                                    },
                                    {"Mid.OnEnable", "Leaf.OnEnable"}},
                      HierarchyCase{"DeactivatingAChildOfAnInactiveParentCallsNothing",
                                    [](eng::Engine& e) { at(e, "Closed/Inner").setActive(false); },
                                    {}},
                      HierarchyCase{"ActivatingAnInactiveRootWakesItsSubtree",
                                    [](eng::Engine& e) { at(e, "Closed").setActive(true); },
                                    {"Closed.Awake", "Closed.OnEnable", "Inner.Awake", "Inner.OnEnable"}},
                      HierarchyCase{"ActivatingAnInactiveChild",
                                    [](eng::Engine& e) { at(e, "Root/Mid/Dark").setActive(true); },
                                    {"Dark.Awake", "Dark.OnEnable"}},
                      HierarchyCase{
                          "ReparentedUnderAnInactiveParent",
                          [](eng::Engine& e) { at(e, "Root/Mid/Leaf").setParent(&at(e, "Closed")); },
                          {"Leaf.OnDisable"}},
                      HierarchyCase{"ReparentedOutOfAnInactiveParent",
                                    [](eng::Engine& e) { at(e, "Closed/Inner").setParent(&at(e, "Root")); },
                                    {"Inner.Awake", "Inner.OnEnable"}},
                      HierarchyCase{"ReparentedToTheSceneRoot",
                                    [](eng::Engine& e) { at(e, "Closed/Inner").setParent(nullptr); },
                                    {"Inner.Awake", "Inner.OnEnable"}},
                      HierarchyCase{"ReparentedBetweenActiveParents",
                                    [](eng::Engine& e) { at(e, "Root/Mid/Leaf").setParent(&at(e, "Root")); },
                                    {}},
                      HierarchyCase{"InactiveObjectReparentedUnderAnActiveParent",
                                    [](eng::Engine& e) { at(e, "Root/Mid/Dark").setParent(&at(e, "Root")); },
                                    {}},
                      HierarchyCase{"SetActiveWithoutChangeCallsNothing",
                                    [](eng::Engine& e) {
                                        // Both calls repeat the state SetUp left behind: Root is
                                        // already active and Closed already inactive.
                                        at(e, "Root").setActive(true);
                                        at(e, "Closed").setActive(false);
                                    },
                                    {}}),
    CaseName());

TEST_F(ActivationTest, ParentingUnderItsOwnDescendantIsRefused) {
    GameObject& root = make("Root");
    GameObject& child = make("Child", &root);
    // Accepting this would make a cycle of Root and Child. The two checks below show that the
    // refused call left both parent links as they were.
    EXPECT_THROW(root.setParent(&child), eng::EngineError);
    EXPECT_EQ(child.parent(), &root);
    EXPECT_EQ(root.parent(), nullptr);
}

// --- look-ups ----------------------------------------------------------------------------

class LookupTest : public CoreTest {
protected:
    void SetUp() override {
        canvas = &make("Canvas");
        pause = &make("PausePanel", canvas);
        resume = &make("Resume", pause);
        hidden = &make("Hidden", canvas);
        hidden->setActive(false);
        // Hidden and Truck share the tag on purpose, so that the tag tests have to tell an
        // inactive match from an active one.
        hidden->setTag("Player");
        truck = &make("Truck");
        truck->setTag("Player");
        hiddenProbe = &hidden->addComponent<Probe>();
    }
    GameObject* canvas = nullptr;
    GameObject* pause = nullptr;
    GameObject* resume = nullptr;
    GameObject* hidden = nullptr;
    GameObject* truck = nullptr;
    Probe* hiddenProbe = nullptr;
};

TEST_F(LookupTest, FindsByNameAndPath) {
    struct Row {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, as Resume shows. A query with a slash is walked from a
    // root object, with or without a leading slash, so PausePanel/Resume finds nothing because
    // PausePanel is not a root.
    for (const Row& r :
         {Row{"Canvas/PausePanel", pause}, Row{"/Canvas/PausePanel/Resume", resume}, Row{"Resume", resume},
          Row{"Canvas", canvas}, Row{"Truck", truck}, Row{"Canvas/Missing", nullptr}, Row{"Missing", nullptr},
          Row{"PausePanel/Resume", nullptr}})
        EXPECT_EQ(engine->find(r.query), r.expected) << r.query;

    EXPECT_EQ(canvas->find("PausePanel/Resume"), resume);
    EXPECT_EQ(canvas->find("Resume"), nullptr) << "relative paths start at direct children";
    EXPECT_EQ(resume->path(), "/Canvas/PausePanel/Resume");
    EXPECT_EQ(&resume->root(), canvas);
    EXPECT_EQ(resume->parent(), pause);
}

TEST_F(LookupTest, FindsActiveObjectsByTag) {
    EXPECT_EQ(engine->findWithTag("Player"), truck) << "the hidden Player is inactive";
    EXPECT_EQ(engine->findAllWithTag("Player"), (std::vector<GameObject*>{truck}));
    hidden->setActive(true);
    // Once active, Hidden joins the result, ahead of Truck, which was created after it.
    EXPECT_EQ(engine->findAllWithTag("Player"), (std::vector<GameObject*>{hidden, truck}));
    EXPECT_EQ(engine->findWithTag("Nothing"), nullptr);
    EXPECT_TRUE(truck->compareTag("Player"));
    EXPECT_EQ(canvas->tag(), "Untagged");
}

TEST_F(LookupTest, ChildrenByIndexInOrder) {
    EXPECT_EQ(canvas->childCount(), 2u);
    EXPECT_EQ(&canvas->child(0), pause);
    EXPECT_EQ(&canvas->child(1), hidden);
    EXPECT_EQ(canvas->children(), (std::vector<GameObject*>{pause, hidden}));
    try {
        canvas->child(2);
        FAIL() << "index past the end must raise";
    } catch (const eng::EngineError& e) {
        EXPECT_STREQ(e.what(), "child index 2 out of range on /Canvas (it has 2)");
    }
    // A destroyed child leaves the order at once.
    engine->destroy(*pause);
    // No step runs after the destroy, yet Hidden has already moved from index 1 to index 0.
    EXPECT_EQ(&canvas->child(0), hidden);
    EXPECT_EQ(canvas->childCount(), 1u);
}

TEST_F(LookupTest, ChildIndexPastTheEndInsideACallbackIsCaughtAndLogged) {
    int reached = 0;
    probe("Reader").on("Update", [&](Probe& p) {
        // The error leaves the callback here, so the counter below is not reached in either of the
        // two frames.
        p.gameObject().child(3);
        ++reached;
    });
    step(2);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(logged("Error in Probe.Update on /Reader: child index 3 out of range on /Reader (it has 0)"))
        << allLogs();
}

TEST_F(LookupTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(true), hiddenProbe);
    EXPECT_EQ(hidden->getComponentInChildren<Probe>(), nullptr) << "an inactive object itself is skipped too";
    EXPECT_EQ(hidden->getComponent<Probe>(), hiddenProbe)
        << "GetComponent looks at the object whatever its state";

    // Depth first, the object itself before its children.
    Probe& onResume = resume->addComponent<Probe>();
    // The search goes down through PausePanel, which has no Probe, to Resume.
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(), &onResume);
    Probe& onCanvas = canvas->addComponent<Probe>();
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(), &onCanvas);
    EXPECT_EQ(resume->getComponentInParent<Probe>(), &onResume);
    // The upward search starts at the object itself. Resume finds its own Probe, while PausePanel
    // has none and goes on to Canvas.
    EXPECT_EQ(pause->getComponentInParent<Probe>(), &onCanvas);

    // A disabled component is still found; a destroyed one is not.
    onCanvas.setEnabled(false);
    EXPECT_EQ(canvas->getComponent<Probe>(), &onCanvas);
    engine->destroy(onCanvas);
    EXPECT_EQ(canvas->getComponent<Probe>(), nullptr);
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(), &onResume);
}

TEST_F(LookupTest, ComponentsByTypeAndName) {
    Probe& a = truck->addComponent<Probe>();
    // Two components of one type on the same object are allowed. They are listed in the order they
    // were added, and a look-up for a single one returns the first.
    Probe& b = truck->addComponent<Probe>();
    EXPECT_EQ(truck->getComponents<Probe>(), (std::vector<Probe*>{&a, &b}));
    EXPECT_EQ(truck->getComponentByTypeName("Probe"), &a);
    EXPECT_EQ(truck->getComponentByTypeName("Nope"), nullptr);
    EXPECT_EQ(a.describe(), "Probe on /Truck");

    // The Probe on Hidden was added earlier, in SetUp, but it is passed over because its object is
    // inactive.
    EXPECT_EQ(engine->findObjectOfType<Probe>(), &a);
    EXPECT_EQ(engine->allComponents(false).size(), 2u);
    EXPECT_EQ(engine->allComponents(true).size(), 3u) << "includes the one on the inactive object";
}

}  // namespace
}  // namespace coretest

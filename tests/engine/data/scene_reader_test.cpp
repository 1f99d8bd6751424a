// Reading scene files: hierarchy, transforms, field values, references (forward, component,
// relative inside prefabs), prefab placements with overrides, includes, and loading through
// the engine.

#include "tests/engine/data/data_test_components.h"

#include <glm/gtc/epsilon.hpp>

namespace eng::datatest {
namespace {

using SceneReaderTest = DataTest;

// Compares each component with an absolute tolerance of 0.0001, since positions and angles worked
// out through parents and rotations need not come back exact.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(SceneReaderTest, BuildsHierarchyWithTransformsAndSettings) {
    auto scene = mustRead("scenes/hierarchy.json");
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->roots.size(), 2u);
    EXPECT_EQ(scene->roots[0]->name(), "Controller");
    EXPECT_EQ(scene->roots[0]->tag(), "GameController");
    EXPECT_EQ(scene->settings["ambient"], nlohmann::json({0.2, 0.3, 0.4, 1.0}));
    EXPECT_EQ(scene->settings["fog"], false);

    GameObject* world = findIn(*scene, "/World");
    // ASSERT ends the test here, because the lines below would otherwise go through a null
    // pointer.
    ASSERT_TRUE(world);
    ASSERT_EQ(world->childCount(), 4u);
    EXPECT_EQ(world->child(0).name(), "Truck");
    EXPECT_EQ(world->child(3).name(), "Switched");

    GameObject* truck = findIn(*scene, "/World/Truck");
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->parent(), world);
    EXPECT_EQ(truck->tag(), "Player");
    EXPECT_TRUE(near(truck->transform().localPosition(), {0, 0, 5}));
    // The local position is (0, 0, 5) and the world position (1, 2, 8), so the parent's share is
    // (1, 2, 3). Checking both shows that the parent's transform is applied and that the two are
    // not mixed up.
    EXPECT_TRUE(near(truck->transform().position(), {1, 2, 8}));
    EXPECT_TRUE(near(truck->transform().localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(near(truck->transform().localScale(), {2, 2, 2}));
    EXPECT_EQ(truck->path(), "/World/Truck");

    EXPECT_FALSE(findIn(*scene, "/World/Hidden")->activeSelf());
    EXPECT_TRUE(truck->activeSelf());
    // Detached: nothing is active in hierarchy or awake before the engine attaches the scene.
    EXPECT_FALSE(truck->activeInHierarchy());
    EXPECT_TRUE(events().empty());
}

TEST_F(SceneReaderTest, FillsEveryPlainFieldKind) {
    auto scene = mustRead("scenes/hierarchy.json");
    ASSERT_TRUE(scene);
    auto* m = findIn(*scene, "/World/Truck")->getComponent<DtMover>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->count, 7);
    EXPECT_FLOAT_EQ(m->speed, 2.0f);  // an integer in the file fills a float field
    EXPECT_EQ(m->label, "truck");
    // Exact comparison works here because every value, such as 0.5 or 1.5, has an exact float
    // form.
    EXPECT_EQ(m->size, glm::vec2(1, 2));
    EXPECT_EQ(m->offset, glm::vec3(0.5f, 1, 1.5f));
    EXPECT_EQ(m->tint, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m->weights, (std::vector<float>{0.5f, 1, 2}));
    EXPECT_EQ(m->points, (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_TRUE(m->enabled());
    EXPECT_FALSE(findIn(*scene, "/World/Switched")->getComponent<DtMover>()->enabled());
}

TEST_F(SceneReaderTest, ResolvesForwardAndComponentReferences) {
    auto scene = mustRead("scenes/hierarchy.json");
    ASSERT_TRUE(scene);
    auto* link = findIn(*scene, "/Controller")->getComponent<DtLink>();
    ASSERT_TRUE(link);
    GameObject* truck = findIn(*scene, "/World/Truck");
    // Controller comes first in the file, so all of these point forward.
    EXPECT_EQ(link->target.get(), &truck->child(0)) << "duplicate names: the first Cab wins";
    EXPECT_EQ(link->target->tag(), "Untagged");
    // This field holds a component, not an object, so the reference must lead to the DtMover on
    // Truck.
    EXPECT_EQ(link->mover.get(), truck->getComponent<DtMover>());
    // The first DtTarget on Beacon, although a DtMover comes before it.
    EXPECT_EQ(link->marker.get(), findIn(*scene, "/World/Beacon")->getComponent<DtTarget>());
    // An empty entry keeps its place in the list, so the size is 3 and the third reference is
    // null.
    ASSERT_EQ(link->targets.size(), 3u);
    EXPECT_EQ(link->targets[0].get(), findIn(*scene, "/World"));
    EXPECT_EQ(link->targets[1].get(), truck);
    EXPECT_FALSE(link->targets[2]);
    EXPECT_EQ(link->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneReaderTest, LoadsAndWakesInTheEngine) {
    // The build list has one scene, Hierarchy, and readScene is handed over as the engine's
    // loader. Unlike a plain read, this path attaches the scene, so activation and events can be
    // checked.
    Engine engine(EngineDef{{{"Hierarchy", "scenes/hierarchy.json"}}, readScene});
    engine.loadScene("Hierarchy");
    engine.step(1.0 / 60);

    ASSERT_EQ(engine.activeScene()->name, "Hierarchy");
    // The index is the scene's position in the build list, counted from 0.
    EXPECT_EQ(engine.activeScene()->buildIndex, 0);
    EXPECT_EQ(engine.sceneSettings()["ambient"][2], 0.4);
    GameObject* truck = engine.find("/World/Truck");
    ASSERT_TRUE(truck);
    EXPECT_TRUE(truck->activeInHierarchy());
    EXPECT_EQ(engine.findWithTag("Player"), truck);
    EXPECT_EQ(engine.find("Controller")->getComponent<DtLink>()->mover.get(), truck->getComponent<DtMover>());

    // Each entry names the event, the component type and the object's path. Exact counts also
    // catch a component that is woken twice.
    EXPECT_EQ(countEvents("Awake DtLink /Controller"), 1);
    EXPECT_EQ(countEvents("Start DtMover /World/Truck"), 1);
    EXPECT_EQ(countEvents("Awake DtMover /World/Hidden"), 0) << "inactive objects do not wake";
    EXPECT_EQ(countEvents("Awake DtMover /World/Switched"), 1) << "a disabled component still wakes";
    EXPECT_EQ(countEvents("Start DtMover /World/Switched"), 0) << "but does not start";
}

TEST_F(SceneReaderTest, PrefabPlacedTwiceMakesIndependentCopies) {
    auto scene = mustRead("scenes/prefabs.json");
    ASSERT_TRUE(scene);
    GameObject* a = findIn(*scene, "/CrateA");
    GameObject* b = findIn(*scene, "/CrateB");
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);

    // Overrides of name, tag, transform and fields; what is not overridden comes from the prefab.
    EXPECT_EQ(a->tag(), "Crate");
    EXPECT_EQ(b->tag(), "Spare");
    EXPECT_TRUE(near(a->transform().position(), {1, 0, 0}));
    EXPECT_TRUE(near(b->transform().position(), {2, 0, 0}));
    EXPECT_FLOAT_EQ(a->getComponent<DtMover>()->speed, 5.0f);
    EXPECT_FLOAT_EQ(b->getComponent<DtMover>()->speed, 1.0f);
    EXPECT_EQ(a->getComponent<DtMover>()->count, 3);
    EXPECT_EQ(a->getComponent<DtMover>()->label, "crate");

    // Relative references inside the prefab point within each copy.
    auto* linkA = a->getComponent<DtLink>();
    // The find call on an object takes a path relative to it, so each expected object is looked up
    // inside that copy.
    EXPECT_EQ(linkA->target.get(), a->find("Lid"));
    EXPECT_EQ(linkA->mover.get(), a->getComponent<DtMover>()) << "\".\" is the instance root";
    ASSERT_EQ(linkA->targets.size(), 2u);
    EXPECT_EQ(linkA->targets[0].get(), a->find("Lid/Handle"));
    EXPECT_EQ(linkA->targets[1].get(), a);
    auto* linkB = b->getComponent<DtLink>();
    // Repeated on the second copy: a reference resolved once and shared by both would point into
    // the wrong copy here.
    EXPECT_EQ(linkB->mover.get(), b->getComponent<DtMover>());
    EXPECT_EQ(linkB->targets[0].get(), b->find("Lid/Handle"));

    // A reference overridden in the scene file is scene-absolute and replaces the prefab's.
    EXPECT_EQ(linkB->target.get(), a->find("Lid"));
    EXPECT_FALSE(linkB->enabled());
    EXPECT_EQ(linkB->label, "inner");

    // Extra children follow the prefab's own.
    ASSERT_EQ(b->childCount(), 2u);
    EXPECT_EQ(b->child(0).name(), "Lid");
    EXPECT_EQ(b->child(1).name(), "Extra");
    // An object added where the prefab is placed can refer to one that came from the prefab, here
    // the Handle below the Lid.
    EXPECT_EQ(b->child(1).getComponent<DtLink>()->target.get(), b->find("Lid/Handle"));
}

TEST_F(SceneReaderTest, NestedPrefabReferencesStayInsideTheirInstance) {
    auto scene = mustRead("scenes/prefabs.json");
    ASSERT_TRUE(scene);
    GameObject* rig = findIn(*scene, "/Rig");
    ASSERT_TRUE(rig);
    GameObject* crate = rig->find("Crate");
    ASSERT_TRUE(crate);
    // Two links reach the same Lid from different roots: the rig's goes down through Crate, the
    // crate's starts at Crate itself.
    EXPECT_EQ(rig->getComponent<DtLink>()->target.get(), crate->find("Lid"));
    EXPECT_EQ(crate->getComponent<DtLink>()->target.get(), crate->find("Lid"));
    EXPECT_EQ(crate->getComponent<DtMover>()->label, "nested");
    // For the nested crate the instance root is Crate, not Rig, so its mover is its own.
    EXPECT_EQ(crate->getComponent<DtLink>()->mover.get(), crate->getComponent<DtMover>());
}

TEST_F(SceneReaderTest, IncludesSpliceObjectsInPlace) {
    auto scene = mustRead("scenes/prefabs.json");
    ASSERT_TRUE(scene);
    std::vector<std::string> names;
    for (auto& r : scene->roots) names.push_back(r->name());
    // The full list is compared in order, so included objects that were put at the end, or under
    // an extra wrapper object, would fail.
    EXPECT_EQ(names,
              (std::vector<std::string>{"CrateA", "CrateB", "Rig", "Spawner", "LevelA", "AfterLevelA"}));

    GameObject* level = findIn(*scene, "/LevelA");
    ASSERT_EQ(level->childCount(), 3u);
    EXPECT_EQ(level->child(0).name(), "Parking");
    EXPECT_EQ(level->child(1).name(), "Gate");
    EXPECT_EQ(level->child(2).name(), "Exit");
    auto* gate = level->child(1).getComponent<DtLink>();
    EXPECT_EQ(gate->target.get(), findIn(*scene, "/LevelA/Parking"));
    // References can leave the LevelA branch: the gate's mover belongs to CrateA, another root of
    // the scene.
    EXPECT_EQ(gate->mover.get(), findIn(*scene, "/CrateA")->getComponent<DtMover>());
}

TEST_F(SceneReaderTest, ObjectFieldMayNameATemplate) {
    auto scene = mustRead("scenes/prefabs.json");
    ASSERT_TRUE(scene);
    auto* spawner = findIn(*scene, "/Spawner")->getComponent<DtLink>();
    ASSERT_TRUE(spawner->target);
    EXPECT_EQ(spawner->target->name(), "Spawned");
    // Comparing pointers shows that the field holds the library's own shared template and that
    // asking for it again does not build a copy.
    EXPECT_EQ(spawner->target.get(), AssetLibrary::instance().loadTemplate("prefabs/spawner.json").get());
    EXPECT_EQ(spawner->target->scene(), nullptr) << "a template is in no scene";
}

TEST_F(SceneReaderTest, ReadsSceneByAbsolutePathAndFromParsedJson) {
    // An absolute path reads the same scene that the other tests reach by a relative one.
    auto byPath = mustRead(fixtures() + "/scenes/hierarchy.json");
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->roots.size(), 2u);

    SceneLoadResult parsed =
        readSceneJson(nlohmann::json::parse(R"({"objects": [{"name": "Only"}]})"), "inline.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ((*parsed)->roots.size(), 1u);
    EXPECT_EQ((*parsed)->roots[0]->name(), "Only");

    // An object without an "objects" list is an empty scene and not an error.
    SceneLoadResult empty = readSceneJson(nlohmann::json::object(), "empty.json");
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_TRUE((*empty)->roots.empty());
}

TEST_F(SceneReaderTest, InstalledReaderOpensASceneByPath) {
    Engine engine;
    // The reader must be installed before loadScene, as this engine is built without an EngineDef
    // that would supply one.
    installSceneReader(engine);
    engine.loadScene("scenes/prefabs.json");  // a path: opened outside the build list
    engine.step(1.0 / 60);
    // The scene's name is the file's name without folder and extension, and -1 marks a scene that
    // is not in the build list.
    EXPECT_EQ(engine.activeScene()->name, "prefabs");
    EXPECT_EQ(engine.activeScene()->buildIndex, -1);
    EXPECT_TRUE(engine.find("/CrateA/Lid"));
}

}  // namespace
}  // namespace eng::datatest

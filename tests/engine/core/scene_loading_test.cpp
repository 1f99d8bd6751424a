// Scenes: the build list, loads at the start of the next frame, persistent objects, and
// loads that fail.

#include "tests/engine/core/core_fixture.h"

#include <stdexcept>

namespace coretest {
namespace {

using eng::GameObject;
using eng::Ref;

/// A truck game's three scenes, built in code: a start-up scene with a persistent
/// manager, the menu and the level scene.
class SceneTest : public CoreTest {
protected:
    // Defines the scenes as code and then restarts the engine with a build list and a reader that
    // serves them. The order of the build list fixes the indices: Startup is 0, MainMenu 1 and
    // GamePlay 2.
    SceneTest() {
        scenes.define("Startup", [](eng::Scene& s) {
            GameObject& manager = CodeScenes::object(s, "Manager");
            CodeScenes::object(s, "Services", &manager).addComponent<Probe>();
            // Manager makes itself persistent from its own Awake, during the load. Services is its
            // child and stays with it, while Splash is a separate root and serves as the object
            // that must go.
            manager.addComponent<Probe>().on(
                "Awake", [](Probe& p) { eng::Engine::current().dontDestroyOnLoad(p.gameObject()); });
            CodeScenes::object(s, "Splash").addComponent<Probe>();
            s.settings["ambient"] = {0.1, 0.1, 0.1, 1.0};
        });
        scenes.define("MainMenu", [](eng::Scene& s) {
            GameObject& canvas = CodeScenes::object(s, "Canvas");
            canvas.addComponent<Probe>();
            CodeScenes::object(s, "Panel", &canvas).addComponent<Probe>();
            s.settings["ambient"] = {0.5, 0.5, 0.5, 1.0};
        });
        // Sets no ambient value, unlike the two scenes above. The settings test depends on that.
        scenes.define("GamePlay",
                      [](eng::Scene& s) { CodeScenes::object(s, "Level").addComponent<Probe>(); });
        // Defined but left out of the build list, so the tests open it by path, and its name then
        // comes from the file name without its extension.
        scenes.define("extra", [](eng::Scene& s) { CodeScenes::object(s, "Extra").addComponent<Probe>(); });
        restart({{{"Startup", "scenes/startup.json"},
                  {"MainMenu", "scenes/main_menu.json"},
                  {"GamePlay", "scenes/gameplay.json"}},
                 scenes.reader()});
    }

    /// Loads `scene` and runs its load frame.
    void open(const std::string& scene) {
        // loadScene merely records the request. The step performs the load at its start and then
        // runs the rest of that frame, so the new scene has already had its first Update when this
        // returns.
        engine->loadScene(scene);
        step();
    }

    CodeScenes scenes;
};

struct LoadCase {
    const char* name;
    std::function<void(eng::Engine&)> request;
    const char* expectedName;
    // The position in the build list, or -1 for a scene opened by a path that is not in the list.
    int expectedIndex;
    const char* expectedPath;
    // An object that must exist after the load, which shows that the scene's content was built and
    // not just its name set.
    const char* expectedRoot;
};

class SceneRequestTest : public SceneTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneRequestTest, LoadsByNameIndexOrPath) {
    const LoadCase& c = GetParam();
    c.request(*engine);
    // Nothing is loaded yet at this point. The request stays pending until the step below.
    EXPECT_TRUE(engine->loadPending());
    step();
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name, c.expectedName);
    EXPECT_EQ(engine->activeScene()->buildIndex, c.expectedIndex);
    EXPECT_EQ(engine->activeScene()->path, c.expectedPath);
    EXPECT_NE(engine->find(c.expectedRoot), nullptr);
    EXPECT_FALSE(engine->loadPending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneRequestTest,
    ::testing::Values(LoadCase{"ByName", [](eng::Engine& e) { e.loadScene("MainMenu"); }, "MainMenu", 1,
                               "scenes/main_menu.json", "Canvas"},
                      LoadCase{"ByIndex", [](eng::Engine& e) { e.loadScene(2); }, "GamePlay", 2,
                               "scenes/gameplay.json", "Level"},
                      LoadCase{"StartUpSceneIsIndexZero", [](eng::Engine& e) { e.loadScene(0); }, "Startup",
                               0, "scenes/startup.json", "Splash"},
                      LoadCase{"ByPathOfABuildListEntry",
                               [](eng::Engine& e) { e.loadScene("scenes/gameplay.json"); }, "GamePlay", 2,
                               "scenes/gameplay.json", "Level"},
                      LoadCase{"ByPathOutsideTheBuildList",
                               [](eng::Engine& e) { e.loadScene("fixtures/extra.json"); }, "extra", -1,
                               "fixtures/extra.json", "Extra"},
                      LoadCase{"LastRequestOfAFrameWins",
                               [](eng::Engine& e) {
                                   // The second request replaces the first before a frame runs, so
                                   // MainMenu is not loaded in between.
                                   e.loadScene("MainMenu");
                                   e.loadScene(2);
                               },
                               "GamePlay", 2, "scenes/gameplay.json", "Level"}),
    CaseName());

TEST_F(SceneTest, SceneOpenedFromAPathReloadsByItsPath) {
    open("fixtures/extra.json");
    // A weak reference is used because the object is gone after the reload, when a raw pointer
    // could no longer be checked.
    const Ref<GameObject> first = engine->find("Extra");
    open(engine->activeScene()->path);
    EXPECT_EQ(engine->activeScene()->name, "extra");
    EXPECT_FALSE(first) << "a reload builds fresh objects";
    EXPECT_NE(engine->find("Extra"), nullptr);
    // The reader runs once for each load, so a reload does not reuse the earlier result.
    EXPECT_EQ(scenes.reads, 2);
}

TEST_F(SceneTest, ReloadByBuildIndexRecreatesTheScene) {
    open("GamePlay");
    journal().clear();
    // The text "2" is taken as a scene name and not turned into an index, so this load is refused
    // and destroys nothing.
    open(std::to_string(2));  // a name that is not in the list is refused...
    EXPECT_TRUE(logged("Scene '2' couldn't be loaded because it is not in the build list"));
    engine->loadScene(engine->activeScene()->buildIndex);  // ...a build index is not
    step();
    // One pair of entries covers both attempts. The refused one left no trace, and in the other
    // the old Level goes before the new one wakes.
    EXPECT_EQ(journalOf({"OnDestroy", "Awake"}), (Entries{"Level.OnDestroy", "Level.Awake"}));
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndTheActiveSceneStays) {
    open("MainMenu");
    journal().clear();
    struct Row {
        std::function<void()> request;
        const char* logLine;
    };
    // With three scenes the valid indices are 0 to 2, so 3 and -1 test just past each end.
    const Row rows[] = {
        {[&] { engine->loadScene("Garage"); },
         "Scene 'Garage' couldn't be loaded because it is not in the build list"},
        {[&] { engine->loadScene(3); },
         "Scene with build index 3 couldn't be loaded: the build list has 3 scenes"},
        {[&] { engine->loadScene(-1); },
         "Scene with build index -1 couldn't be loaded: the build list has 3 scenes"},
    };
    for (const Row& r : rows) {
        r.request();
        // A bad request is turned down at the call itself and does not become pending.
        EXPECT_FALSE(engine->loadPending());
        step();
        EXPECT_TRUE(logged(r.logLine)) << allLogs();
        EXPECT_EQ(engine->activeScene()->name, "MainMenu");
    }
    EXPECT_EQ(countOf("Canvas.OnDestroy"), 0);
    // Three rows with one step each give three updates.
    EXPECT_EQ(countOf("Canvas.Update"), 3) << "the menu keeps running";
}

TEST_F(SceneTest, LoadRequestedDuringUpdateHappensAtTheStartOfTheNextFrame) {
    open("MainMenu");
    engine->find("Canvas")->getComponent<Probe>()->on(
        "Update", [](Probe&) { eng::Engine::current().loadScene("GamePlay"); });
    journal().clear();
    step();
    // The rest of this frame still belongs to the menu.
    EXPECT_EQ(journalWithout("FixedUpdate"),
              (Entries{"Canvas.Update", "Panel.Update", "Canvas.LateUpdate", "Panel.LateUpdate"}));
    EXPECT_TRUE(engine->loadPending());
    EXPECT_EQ(engine->activeScene()->name, "MainMenu");

    journal().clear();
    step();
    // A single frame holds the whole change. The old scene gets its OnDisable calls, then its
    // OnDestroy calls, and no further Update. The new scene then runs from Awake to LateUpdate.
    EXPECT_EQ(journalWithout("FixedUpdate"),
              (Entries{"Canvas.OnDisable", "Panel.OnDisable", "Canvas.OnDestroy", "Panel.OnDestroy",
                       "Level.Awake", "Level.OnEnable", "Level.Start", "Level.Update", "Level.LateUpdate"}));
    EXPECT_EQ(engine->activeScene()->name, "GamePlay");
}

TEST_F(SceneTest, LoadRequestedWhileLoadingWaitsForTheNextFrame) {
    scenes.define("Redirect", [](eng::Scene& s) {
        CodeScenes::object(s, "Router").addComponent<Probe>().on("Awake", [](Probe&) {
            eng::Engine::current().loadScene("MainMenu");
        });
    });
    // Replaces the list from the fixture, so that Redirect can be opened by name.
    engine->setBuildList({{"Redirect", "scenes/redirect.json"}, {"MainMenu", "scenes/main_menu.json"}});
    open("Redirect");
    EXPECT_EQ(engine->activeScene()->name, "Redirect");
    // Router still gets its Start, so the scene being loaded finishes its first frame although
    // another load was requested from its Awake.
    EXPECT_EQ(countOf("Router.Start"), 1);
    step();
    EXPECT_EQ(engine->activeScene()->name, "MainMenu");
}

TEST_F(SceneTest, PersistentObjectsSurviveWhileTheOthersAreDestroyed) {
    open("Startup");
    GameObject* manager = engine->find("Manager");
    ASSERT_NE(manager, nullptr);
    Probe& services = *engine->find("Manager/Services")->getComponent<Probe>();
    // The lambda captures nothing and takes the Probe as a parameter. The closure is a temporary
    // that ends with this statement, while the coroutine keeps its own copy of the parameters, so
    // a capture would be left dangling at the first resume.
    services.startSequence([](Probe& p) -> eng::Sequence {
        for (;;) {
            p.note("tick");
            // A wait of zero seconds gives way until the next frame, which makes one tick per
            // frame. Without it the loop would not return control.
            co_await eng::waitSeconds(0);
        }
    }(services));
    // The delay of 0.1 seconds runs out during the frames below, so the call has to be carried
    // over the load.
    services.invoke([&services] { services.note("deferred"); }, 0.1);
    Ref<GameObject> splash = engine->find("Splash");
    // Removes the entries of the Startup load, Manager.Awake among them. A count of zero at the
    // end therefore means that there was no second Awake.
    journal().clear();

    open("MainMenu");
    open("GamePlay");
    step(10);

    EXPECT_FALSE(splash);
    EXPECT_EQ(countOf("Splash.OnDisable"), 1);
    EXPECT_EQ(countOf("Splash.OnDestroy"), 1);
    EXPECT_EQ(countOf("Canvas.OnDestroy"), 1) << "the menu goes when the level loads";
    for (const char* name : {"Manager", "Services"}) {
        EXPECT_EQ(countOf(std::string(name) + ".OnDisable"), 0) << name;
        EXPECT_EQ(countOf(std::string(name) + ".OnDestroy"), 0) << name;
        // The two load frames and the ten steps after them make 12. A count of 10 would mean that
        // updates were skipped while loading.
        EXPECT_EQ(countOf(std::string(name) + ".Update"), 12) << name << " keeps updating through the loads";
    }
    EXPECT_EQ(countOf("Services.tick"), 12) << "its sequences keep running";
    EXPECT_EQ(countOf("Services.deferred"), 1);
    // Comparing the addresses shows that the same object survived and was not rebuilt.
    EXPECT_EQ(engine->find("Manager"), manager);
    EXPECT_EQ(engine->find("Manager/Services")->getComponent<Probe>(), &services);
    EXPECT_EQ(manager->scene(), &engine->persistentScene());
    EXPECT_EQ(countOf("Manager.Awake"), 0) << "not woken again by the loads";
}

TEST_F(SceneTest, PersistenceAppliesToTheWholeTreeOfAChild) {
    open("MainMenu");
    // Panel is only a child, but the request is applied to its root. Canvas survives with it and
    // the path to Panel still resolves.
    engine->dontDestroyOnLoad(*engine->find("Canvas/Panel"));
    open("GamePlay");
    EXPECT_NE(engine->find("Canvas/Panel"), nullptr);
    EXPECT_EQ(countOf("Canvas.OnDestroy"), 0);
}

TEST_F(SceneTest, TheOldScenesWorkEndsWithIt) {
    open("MainMenu");
    Probe& canvas = *engine->find("Canvas")->getComponent<Probe>();
    // Three kinds of delayed work are set up for the same moment: a call, a sequence and a
    // destroy. The load below happens before that moment, so each one is still waiting when its
    // scene ends.
    canvas.invoke([&canvas] { canvas.note("deferred"); }, 0.5);
    canvas.startSequence([](Probe& p) -> eng::Sequence {
        co_await eng::waitSeconds(0.5);
        p.note("sequence");
    }(canvas));
    engine->destroy(*engine->find("Canvas/Panel"), 0.5);
    static Ref<Probe> instance;
    instance = &canvas;
    open("GamePlay");
    EXPECT_EQ(instance.get(), nullptr) << "a static of the old scene reads null after the load";
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
    // The engine keeps running so that work left behind by the old scene would get the chance to
    // show up in the journal.
    step(60);
    EXPECT_EQ(countOf("Canvas.deferred"), 0);
    EXPECT_EQ(countOf("Canvas.sequence"), 0);
    // This one entry comes from the end of the scene. The delayed destroy must not add a second.
    EXPECT_EQ(countOf("Panel.OnDestroy"), 1);
    // The static outlives this test, so it is reset here.
    instance = nullptr;
}

TEST_F(SceneTest, ObjectMadeWhileTheOldSceneIsDestroyedLandsInTheNewScene) {
    open("MainMenu");
    engine->find("Canvas")->getComponent<Probe>()->on(
        "OnDestroy", [](Probe&) { eng::Engine::current().createObject("Leftover").addComponent<Probe>(); });
    open("GamePlay");
    // The object was made in the middle of the change, while Canvas was being destroyed, and it
    // must belong to the scene that arrives and not to the one that goes.
    GameObject* leftover = engine->find("Leftover");
    ASSERT_NE(leftover, nullptr);
    EXPECT_EQ(leftover->scene(), engine->activeScene());
    step();
    EXPECT_EQ(countOf("Leftover.Awake"), 1);
    EXPECT_EQ(countOf("Leftover.OnEnable"), 1) << "woken once, not again with the new scene";
    // One update in the load frame and one in the extra step, so the object joined the very frame
    // in which it was created.
    EXPECT_EQ(countOf("Leftover.Update"), 2);
}

TEST_F(SceneTest, SceneSettingsComeFromTheNewScene) {
    open("Startup");
    EXPECT_EQ(engine->sceneSettings()["ambient"][0], 0.1);
    open("MainMenu");
    EXPECT_EQ(engine->sceneSettings()["ambient"][0], 0.5);
    open("GamePlay");
    // The settings are replaced as a whole and not merged: GamePlay defines no ambient value, and
    // the 0.5 of the menu must not remain.
    EXPECT_FALSE(engine->sceneSettings().contains("ambient"));
}

// A failed load leaves the scene that was there, and the engine keeps the reason until the
// next load succeeds (a run that cannot load its first scene ends on it).
TEST_F(SceneTest, AFailedLoadKeepsTheActiveScene) {
    open("MainMenu");
    EXPECT_EQ(engine->lastLoadError(), "");
    // Copied before the rows install their own readers, so that the last part of the test can put
    // it back.
    const eng::SceneReader working = engine->def().reader;
    struct Row {
        const char* name;
        eng::SceneReader reader;
        const char* logLine;
    };
    // Covers a reader that returns a failure, one that throws and none at all. An exception must
    // not escape from the step, and its text appears under a different prefix from that of a
    // returned failure.
    const Row rows[] = {
        {"ReaderError",
         [](const eng::BuildEntry&) -> eng::SceneLoadResult {
             return eng::fail("content/scenes/gameplay.json: /Level: unknown component type 'Trukc'");
         },
         "Scene 'GamePlay' couldn't be loaded: content/scenes/gameplay.json: /Level: unknown component type "
         "'Trukc'"},
        {"ReaderThrows",
         [](const eng::BuildEntry&) -> eng::SceneLoadResult { throw std::runtime_error("disk on fire"); },
         "Error in loading scene GamePlay: disk on fire"},
        {"NoReader", nullptr, "Scene 'GamePlay' couldn't be loaded: no scene reader is installed"},
    };
    for (const Row& r : rows) {
        engine->setSceneReader(r.reader);
        // GamePlay is in the build list, so the request itself is accepted and the failure comes
        // in the step, when the scene is read.
        open("GamePlay");
        EXPECT_TRUE(logged(r.logLine)) << r.name << "\n" << allLogs();
        // The stored reason is the same text as the log line, prefix included.
        EXPECT_EQ(engine->lastLoadError(), r.logLine) << r.name;
        EXPECT_EQ(engine->activeScene()->name, "MainMenu") << r.name;
        EXPECT_NE(engine->find("Canvas"), nullptr) << r.name;
    }
    // The menu was not even disabled for a moment, so a failed load is given up before the old
    // scene is taken down.
    EXPECT_EQ(countOf("Canvas.OnDisable"), 0);

    engine->setSceneReader(working);
    open("GamePlay");
    EXPECT_EQ(engine->activeScene()->name, "GamePlay");
    // The successful load clears the reason left by the last failed row.
    EXPECT_EQ(engine->lastLoadError(), "");
}

}  // namespace
}  // namespace coretest

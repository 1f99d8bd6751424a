/*
 * Tests choose the hand-over values, call build() once and then drive the scene with frames(),
 * seconds(), touch() and hitHurdle(). The last two call the mission script's contact handlers
 * directly, so a story event needs neither physics nor a moving truck. Scene loads and ad requests
 * are caught and kept as lists of names for the test to check. Time scale, ambient light, the ad
 * route and the hand-over values are shared by the whole process, so SetUp(), build() and
 * TearDown() set or reset them around each test.
 */
#pragma once
// A small level scene built in code with every piece the level scripts reach: the flow
// controller with its panels, audio and driving canvas, the set-up with 15 levels per mode
// and their start markers, the player truck with its mission script, the driving camera
// rig, the story objects of the mission arrays and the cut-scene dummy truck. Objects are
// built under an inactive root and woken together, as a scene load would.

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/level/attach_material_change.h"
#include "game/level/game_play.h"
#include "game/level/level_seletion.h"
#include "game/level/player_collision_control.h"
#include "game/level/timer_test.h"
#include "game/level/truck_load.h"
#include "game/level/vehicle_roles.h"
#include "game/monetization/ad_requests.h"
#include "game/runtime/runtime.h"
#include "game/state/controller_mode.h"
#include "game/state/hand_over.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace level_testing {

using eng::GameObject;

// frames() steps by this value, while seconds() multiplies by a literal 60, so the two must change
// together. seconds(3.1) gives 186 + 0.5, cut to 186 frames; the added half rounds to the nearest
// whole frame.
inline constexpr double kFrame = 1.0 / 60.0;

// SetUp() prepares the engine but builds no level, which leaves the test body free to change the
// values below first. Until build() has run, the scene pointers are null and the trigger map is
// empty, so the helpers that use them must come after it.
class LevelFixture : public ::testing::Test {
protected:
    /// Hand-over values to use; a test changes them before `build()`.
    int mode = 1;
    // Counts from 1. build() makes levels 1 to 15 for each mode and stores level n at index n - 1
    // of the arrays.
    int levelNo = 1;
    int carNumber = 1;
    // Unlike the three values above, this one goes straight to the mission script and not through
    // HandOver. build() copies it, so a later change here does not reach the script.
    int hitCounter = 3;

    void SetUp() override {
        eng::Audio::resetForTests();
        // The route is global and this callback holds the fixture's address, so TearDown() has to
        // clear it before the fixture goes away.
        AdRequests::setRoute([this](AdRequests::Kind k) { adRequests.push_back(AdRequests::name(k)); });
        // A test that pauses the game may leave the global time scale changed, so it is set both
        // here and in TearDown().
        eng::Time::setTimeScale(1.0f);
        eng::RenderSettings::setAmbientLight(eng::RenderSettings::kDefaultAmbient);
        // A requested load is recorded by name and then reported as failed, so no scene file is
        // read. Tests check a scene change through the order of names in loads.
        engine.setSceneReader([this](const eng::BuildEntry& e) {
            loads.push_back(e.name);
            return eng::SceneLoadResult(eng::fail("not loaded in this test"));
        });
        // The position in this list is the build index, counted from 0. GamePlay is third, which
        // matches the buildIndex of 2 given to the active scene below.
        engine.setBuildList({{"Startup", "scenes/startup.json"},
                             {"MainMenu", "scenes/main_menu.json"},
                             {"GamePlay", "scenes/gameplay.json"}});
        engine.activeScene()->name = "GamePlay";
        engine.activeScene()->buildIndex = 2;
    }
    void TearDown() override {
        AdRequests::setRoute({});
        eng::Time::setTimeScale(1.0f);
    }

    // A null parent means the level root, so objects made during build() stay asleep with it.
    GameObject& make(const std::string& name, GameObject* parent, bool active = true,
                     const std::string& tag = {}) {
        GameObject& o = engine.createObject(name, parent ? parent : root);
        if (!tag.empty()) o.setTag(tag);
        // This sets the object's own flag, which waking the root does not change. The pause panel,
        // for example, is still hidden after build().
        if (!active) o.setActive(false);
        return o;
    }
    // The number in the name is the array index: four of "Design" are Design0 to Design3.
    std::vector<eng::Ref<GameObject>> makeMany(const std::string& prefix, size_t n, GameObject* parent,
                                               bool active) {
        std::vector<eng::Ref<GameObject>> out;
        for (size_t i = 0; i < n; ++i) out.emplace_back(make(prefix + std::to_string(i), parent, active));
        return out;
    }
    eng::AudioSource& sound(const std::string& name, GameObject* parent) {
        return make(name, parent).addComponent<eng::AudioSource>();
    }
    eng::Text& text(const std::string& name, GameObject* parent, const std::string& initial = {}) {
        auto& t = make(name, parent).addComponent<eng::Text>();
        t.setText(initial);
        return t;
    }

    /// Builds the scene with the hand-over values above and wakes it (nothing has started).
    void build() {
        // Written before any script of the level can wake, so a script that reads these on waking
        // sees the test's values.
        HandOver::mode = mode;
        HandOver::levelNo = levelNo;
        HandOver::carNumber = carNumber;
        root = &engine.createObject("Level");
        // Must come before the first component is added. Under an active root, scripts would wake
        // one by one while their references were still null.
        root->setActive(false);

        // Flow controller, panels, audio, driving canvas.
        GameObject& controller = make("GameController", nullptr);
        gamePlay = &controller.addComponent<GamePlay>();
        // There are two sets of mobile buttons, this one on the controller and another on the
        // driving canvas. drivingOn() looks only at the canvas one.
        ownButtons = &controller.addComponent<MobileButtons>();
        GameObject& canvas = make("Canvas", nullptr);
        GameObject& driving = make("DrivingCanvas", &canvas);
        dashboard = &driving.addComponent<DashboardDisplay>();
        canvasButtons = &driving.addComponent<MobileButtons>();
        gamePlay->DrivingCanvas = driving;
        // A sibling of the driving canvas and not its child, so it has an active flag of its own,
        // which drivingOn() compares separately.
        gamePlay->ControlBtns = make("ControlBtns", &canvas);
        gamePlay->pausePanel = make("PausePanel", &canvas, false);
        GameObject& fail = make("LevelFailPanel", &canvas, false);
        gamePlay->levelFailPanel = fail;
        gamePlay->failReasonText = text("Reason", &fail, "");
        GameObject& complete = make("LevelCompletePanel", &canvas, false);
        gamePlay->levelCompletePanel = complete;
        gamePlay->Earning = text("Earning", &complete, "0");
        gamePlay->Rewards = text("Rewards", &complete, "0");
        gamePlay->Bonus = text("Bonus", &complete, "0");
        gamePlay->Music = sound("Music", &controller);
        gamePlay->BtnTap = sound("BtnTap", &controller);
        gamePlay->hornAudio = sound("Horn", &controller);
        gamePlay->CoinCountSound = sound("CoinCount", &controller);

        GameObject& timerObject = make("Timer", &canvas);
        timer = &timerObject.addComponent<TimerTest>();
        timer->levelTime = text("LevelTime", &timerObject, "0");
        timer->levelNo = text("LevelNo", &timerObject, "1");

        // Set-up and the truck holder.
        GameObject& setup = make("Setup", nullptr);
        selection = &setup.addComponent<LevelSeletion>();
        truckLoad = &setup.addComponent<TruckLoad>();
        // Starts hidden, so a test that finds it shown knows the set-up switched it on.
        GameObject& environment = make("Environment", nullptr, false);
        selection->Environment = environment;
        GameObject& levels1 = make("Mode1", nullptr);
        GameObject& levels2 = make("Mode2", nullptr);
        // All thirty levels start active. Finding just the chosen one active therefore shows that
        // the set-up switched the others off.
        for (int n = 1; n <= 15; ++n) {
            GameObject& l1 = make(fmt::format("Level{:02}", n), &levels1);
            GameObject& l2 = make(fmt::format("Level{:02}", n), &levels2);
            GameObject& s1 = make("Start", &l1);
            GameObject& s2 = make("Start", &l2);
            // Each start marker is recognisable by its pose. Level 3 starts at (300, 0, 0) with
            // yaw 90 in mode 1, and at (300, 0, 500) with yaw 180 in mode 2.
            s1.transform().setPosition({100.0f * n, 0, 0});
            s1.transform().setEulerAngles({0, 90, 0});
            s2.transform().setPosition({100.0f * n, 0, 500});
            s2.transform().setEulerAngles({0, 180, 0});
            selection->levels.emplace_back(l1);
            selection->levelsTwo.emplace_back(l2);
            selection->PlayerPos.emplace_back(s1);
            selection->PlayerPosTwo.emplace_back(s2);
        }
        GameObject& panels = make("ModePanels", &canvas);
        selection->LevelModePanel = makeMany("ModePanel", 2, &panels, false);

        // The driving camera rig: the view camera is the first child of the first child.
        GameObject& rig = make("DrivingCamera", nullptr);
        drivingCamera = &rig.addComponent<DrivingCamera>();
        drivingCamera->distance = 12.0f;
        drivingCamera->height = 5.0f;
        drivingCamera->pitchAngle = 20.0f;
        // Must stay the rig's first child, with the view first under it; another child added
        // before either would break the path to the camera.
        GameObject& pivot = make("Pivot", &rig);
        viewCamera = &make("View", &pivot).addComponent<eng::Camera>();
        truckLoad->Cam = drivingCamera;

        // The player truck with its mission script.
        GameObject& truck = make("PlayerTruck", nullptr);
        truck.setTag("Player");
        body = &truck.addComponent<eng::Rigidbody>();
        body->useGravity = false;  // no ground here: the truck stands where it is put
        vehicle = &truck.addComponent<VehicleController>();
        vehicle->canControl = true;
        script = &truck.addComponent<PlayerCollisionControl>();
        truckLoad->Truck1 = truck;
        script->Player = truck;
        script->hitCounter = hitCounter;
        script->Chassis = make("Chassis", &truck);
        script->WheelModels = make("WheelModels", &truck);
        GameObject& bodyObject = make("Body", &truck);
        script->RikshawBody = &bodyObject.addComponent<eng::MeshRenderer>();
        script->TruckDesign = makeMany("Design", 4, &bodyObject, false);
        script->Trailer = makeMany("Trailer", 2, &truck, false);
        script->HeadLights = make("HeadLights", &truck, false);
        script->Rain = make("Rain", &truck, false);
        script->FinishCam = make("FinishCam", &truck, false);
        script->FinishParticles = make("FinishParticles", &truck, false);
        script->ThunderMusic = sound("Thunder", &truck);
        script->CrashSound = sound("Crash", &truck);
        // Index and name differ by one: materials[0] is "truck_body_1". The fixture keeps the
        // shared pointers, and the script is given plain ones.
        for (int i = 0; i < 4; ++i) {
            materials.push_back(std::make_shared<eng::Material>());
            materials.back()->setAssetName("truck_body_" + std::to_string(i + 1));
            script->RikshaMat.emplace_back(materials.back().get());
        }
        // Its name differs from the four above, so a test can tell whether the body still wears
        // the material it was built with.
        sceneMaterial->setAssetName("scene_body");
        script->RikshawBody->setSharedMaterial(sceneMaterial.get());
        script->HitCounttext = text("HitCount", &canvas, "");
        script->HitCounterImage = make("HitCounterImage", &canvas, false);

        // Story objects of the mission arrays.
        GameObject& story = make("Story", nullptr);
        script->Truck = makeMany("FillingTruck", 1, &story, false);
        script->OilCamera = makeMany("OilCamera", 2, &story, false);
        script->DummyTrailer = makeMany("DummyTrailer", 10, &story, true);
        // Trailers 2 and 7 start hidden while the other eight start shown, so a test on these two
        // must expect the opposite first state.
        script->DummyTrailer[2]->setActive(false);
        script->DummyTrailer[7]->setActive(false);
        script->Arrow = makeMany("Arrow", 8, &story, false);
        script->DropPoints = makeMany("DropPoint", 9, &story, false);
        script->AttachCutScene = makeMany("AttachCutScene", 8, &story, false);
        script->DummyTruck1 = makeMany("DummyTruckA", 3, &story, true);
        script->RunningTruck = makeMany("RunningTruck", 3, &story, false);
        script->DummyTruck2 = makeMany("DummyTruckB", 3, &story, false);
        GameObject& studio = make("Studio", nullptr);
        GameObject& dummyBody = make("DummyBody", &studio);
        dummyBody.addComponent<eng::MeshRenderer>().setSharedMaterial(sceneMaterial.get());
        script->DummyBody = dummyBody;
        script->DummyDesign = makeMany("DummyDesign", 4, &dummyBody, false);

        // Created directly and not through the engine, so it is a template outside the scene. The
        // fixture's shared pointer keeps it alive while the script refers to it.
        coinTemplate = std::make_shared<GameObject>("CoinParticles");
        script->CoinParticles = coinTemplate.get();

        // Tagged volumes of the current level.
        GameObject& volumes = make("Volumes", nullptr);
        // The map key is the bare tag, not the object name: "Thunder" finds ThunderVolume. These
        // volumes get no position because touch() does not depend on where they are.
        for (const char* tag : {"Thunder", "coin", "Run", "DropPoint", "Untagged"}) {
            GameObject& v = make(std::string(tag) + "Volume", &volumes, true, tag);
            auto& c = v.addComponent<eng::BoxCollider>();
            c.isTrigger = true;
            triggers[tag] = &c;
        }
        GameObject& parking = make("ParkingVolume", &volumes, true, "Parking");
        parking.transform().setPosition({40, 0, 40});
        auto& parkingCollider = parking.addComponent<eng::BoxCollider>();
        parkingCollider.isTrigger = true;
        triggers["Parking"] = &parkingCollider;
        bayPose = &make("BayPose", &parking);
        // Set apart from the volume at (40, 0, 40) and given its own yaw, so a truck placed at
        // this pose can be told from one placed at the volume.
        bayPose->transform().setPosition({42, 0, 60});
        bayPose->transform().setEulerAngles({0, 270, 0});
        // A solid collider, not a trigger, and absent from the map. Use hitHurdle() for it, as
        // touch("Hurdle") would throw.
        hurdle = &make("Hurdle", &volumes, true, "Hurdle");
        hurdle->addComponent<eng::BoxCollider>();

        // Has to stay last: this wakes all the scripts together, when every reference above is
        // already set.
        root->setActive(true);
    }

    /// Steps `n` frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    /// Steps whole frames for `seconds` of time.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The handler runs inside this call, before any further frame, and each call counts as a new
    // entry. A tag that is not in the map throws std::out_of_range.
    void touch(const std::string& tag) { script->OnTriggerEnter(*triggers.at(tag)); }
    void hitHurdle() {
        eng::Collision c;
        // Only the object and its collider are filled in; the other contact fields keep their
        // defaults.
        c.gameObject = hurdle;
        c.collider = hurdle->getComponent<eng::Collider>();
        script->OnCollisionEnter(c);
    }
    /// Whether the driving controls are all on (true), all off (false); fails on a mix.
    bool drivingOn() const {
        // The dashboard is the reference the other four are compared with. The checks do not stop
        // the test, so on a mix the dashboard's state is still returned.
        const bool on = dashboard->enabled();
        EXPECT_EQ(canvasButtons->enabled(), on);
        EXPECT_EQ(viewCamera->enabled(), on);
        EXPECT_EQ(vehicle->canControl, on);
        EXPECT_EQ(gamePlay->ControlBtns->activeSelf(), on);
        return on;
    }
    int logCount(const std::string& line) const { return log->count(line); }

    /// The log and an in-memory preferences store, for the fixture's life.
    ScopedRuntime runtime;
    // A reference into runtime, as store below is a pointer into it, so both must be declared
    // after it.
    std::shared_ptr<eng::MemoryLogSink>& log = runtime.log;
    eng::PreferencesStore* store = &runtime.prefs();
    // Declared after runtime so that it is destroyed first, while the log and the preferences
    // store still exist.
    eng::Engine engine;
    std::vector<std::string> adRequests;
    std::vector<std::string> loads;

    GameObject* root = nullptr;
    GamePlay* gamePlay = nullptr;
    MobileButtons* ownButtons = nullptr;
    DashboardDisplay* dashboard = nullptr;
    MobileButtons* canvasButtons = nullptr;
    TimerTest* timer = nullptr;
    LevelSeletion* selection = nullptr;
    TruckLoad* truckLoad = nullptr;
    DrivingCamera* drivingCamera = nullptr;
    eng::Camera* viewCamera = nullptr;
    eng::Rigidbody* body = nullptr;
    VehicleController* vehicle = nullptr;
    PlayerCollisionControl* script = nullptr;
    std::vector<std::shared_ptr<eng::Material>> materials;
    std::shared_ptr<eng::Material> sceneMaterial = std::make_shared<eng::Material>();
    std::shared_ptr<GameObject> coinTemplate;
    std::map<std::string, eng::Collider*> triggers;
    GameObject* bayPose = nullptr;
    GameObject* hurdle = nullptr;
};

}  // namespace level_testing

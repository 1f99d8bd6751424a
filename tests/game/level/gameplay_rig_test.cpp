// The hauled trailer on the real level scene: it swings on its hitch through the turns of a
// haul and straightens behind the truck on the straights, it stops against what it backs
// into, and a barrier it passes stays open for it.
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "game/level/trailer_hitch.h"
#include "game/objects/animation_control.h"
#include "game/objects/collider_script.h"
#include "support/run_game.h"
#include "tests/game/level/gameplay_scene_fixture.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace level_testing {
namespace {

/// The hitch lets the trailer swing about 80 degrees either way, no further: its nose would
/// reach the cab beyond that.
constexpr float kFoldsAtMost = 85.0f;

class RigTest : public GamePlaySceneTest {
protected:
    PlayerCollisionControl& script() { return the<PlayerCollisionControl>(); }
    VehicleController& controller() {
        return eng::require(script().Player->getComponent<VehicleController>(), "VehicleController");
    }
    Trailer& trailer(size_t t) {
        return eng::require(script().Trailer[t]->getComponent<Trailer>(), "Trailer");
    }
    /// The route follower of the level that is set up.
    RouteFollower& levelRoute() {
        for (eng::Component* c : engine.allComponents(true))
            if (auto* r = dynamic_cast<RouteFollower*>(c); r && r->gameObject().activeInHierarchy())
                return *r;
        throw std::runtime_error("no route in the level");
    }
    /// Mode 1, level 3 driven by the built-in driver until its bay's hook-up has coupled the box
    /// trailer; false if that never happened within a minute.
    bool hookedUpOnLevelThree() {
        load(1, 3);
        if (!drive(true).ok()) return false;
        for (int f = 0; f < 60 * 60; ++f) {
            engine.step(kFrame);
            if (script().Trailer[0]->activeInHierarchy() && controller().trailer() == &trailer(0))
                return true;
        }
        return false;
    }
    /// Whether each model drawn below `object` (depth first) shows its lamps lit.
    static std::vector<bool> lampsLit(const eng::GameObject& object) {
        std::vector<bool> lit;
        for (const eng::MeshRenderer* r : object.getComponents<eng::MeshRenderer>())
            if (r->model()) lit.push_back(r->lampsLit());
        object.forEachChild([&](const eng::GameObject& child) {
            const std::vector<bool> below = lampsLit(child);
            lit.insert(lit.end(), below.begin(), below.end());
        });
        return lit;
    }
    /// World bounds of the trailer's solid.
    eng::Bounds trailerBounds(size_t t) {
        return eng::require(script().Trailer[t]->getComponent<eng::BoxCollider>(), "BoxCollider").bounds();
    }
};

// Level 3 hauls north from the bay, turns right at (50, 260) and left at (150, 260): the
// trailer swings out well past 15 degrees in the turn and is back in line within 3 degrees
// on the straight after it.
TEST_F(RigTest, HitchSwingsThroughTheTurnAndStraightensAfterIt) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    float widest = 0.0f;
    bool straightAgain = false;
    for (int f = 0; f < 60 * 60 && !straightAgain; ++f) {
        engine.step(kFrame);
        if (controller().trailer() != &trailer(0)) break;
        const float angle = std::abs(trailer(0).hitchAngle());
        widest = std::max(widest, angle);
        straightAgain = widest > 15.0f && angle < 3.0f && controller().speed() > 3.0f;
    }
    EXPECT_GT(widest, 15.0f);
    EXPECT_LT(widest, kFoldsAtMost);
    EXPECT_TRUE(straightAgain) << "widest swing " << widest << " degrees, never back in line";
}

// The driver plans for the rig's swept path: through level 3's turns neither the cab nor the
// trailer's rear axle strays far from the road's middle (the trailer runs inside the cab, so
// the cab swings a little out of each corner, sharing the sweep between the two).
TEST_F(RigTest, TheDriverKeepsTheWholeRigNearTheMiddleOfTheRoadThroughTheTurns) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    std::vector<glm::vec2> route;
    for (const auto& w : levelRoute().waypoints)
        route.emplace_back(w->transform().position().x, w->transform().position().z);
    ASSERT_GE(route.size(), 3u);
    // Distance from the nearest leg of the route (ground plane).
    auto offRoad = [&](const glm::vec3& p) {
        const glm::vec2 q(p.x, p.z);
        float best = 1e9f;
        for (size_t i = 0; i + 1 < route.size(); ++i) {
            const glm::vec2 a = route[i], d = route[i + 1] - route[i];
            const float t = std::clamp(glm::dot(q - a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::distance(q, a + d * t));
        }
        return best;
    };
    const float rearAxle = std::min(trailer(0).axles.front(), trailer(0).axles.back());
    float cabWorst = 0.0f, trailerWorst = 0.0f;
    seconds(10);  // out of the bay, which lies off the route, and on to the haul
    auto& game = the<GamePlay>();
    for (int f = 0; f < 90 * 60 && !game.levelCompletePanel->activeSelf(); ++f) {
        engine.step(kFrame);
        if (controller().trailer() != &trailer(0) || controller().speed() < 1.0f) continue;
        cabWorst = std::max(cabWorst, offRoad(controller().transform().position()));
        trailerWorst =
            std::max(trailerWorst, offRoad(trailer(0).transform().transformPoint({0.0f, 0.0f, rearAxle})));
    }
    // Followed through the corners' middles, the trailer would cut in close to 4 m.
    EXPECT_LT(std::max(cabWorst, trailerWorst), 3.7f)
        << "cab " << cabWorst << " m, trailer " << trailerWorst << " m";
}

// Backed into a wall, the trailer stops at it: its rear ends at the wall's face, not through it.
TEST_F(RigTest, ReversedIntoAWallTheTrailerStopsAtTheWall) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    ASSERT_TRUE(drive(false).ok());
    seconds(3);  // to a standstill
    const glm::vec3 back = -controller().transform().forward();
    const eng::Bounds before = trailerBounds(0);
    // A wall across the way back, 4 m behind the trailer's rear (the rig stands facing north).
    ASSERT_LT(std::abs(back.x), 0.1f);
    const float rearZ = back.z < 0.0f ? before.min.z : before.max.z;
    const float face = rearZ + back.z * 4.0f;
    eng::GameObject& wall = engine.createObject("TestWall");
    wall.transform().setPosition({before.center().x, 2.0f, face + back.z * 0.5f});
    wall.addComponent<eng::BoxCollider>().size = {10.0f, 4.0f, 1.0f};

    auto input = std::make_shared<eng::InputSystem>();
    engine.addSystem(input);
    input->queueKeyDown(eng::KeyCode::DownArrow);  // held at a standstill it backs up
    seconds(12);
    input->queueKeyUp(eng::KeyCode::DownArrow);
    seconds(1);
    const eng::Bounds after = trailerBounds(0);
    const float rearAfter = back.z < 0.0f ? after.min.z : after.max.z;
    EXPECT_GT(std::abs(rearAfter - rearZ), 3.0f) << "the rig never backed up to the wall";
    EXPECT_LT((rearAfter - face) * back.z, 0.3f) << "the trailer went into the wall";
    EXPECT_LT(std::abs(trailer(0).hitchAngle()), 10.0f);
    EXPECT_EQ(controller().trailer(), &trailer(0));
}

// Backing up on full lock folds the rig, and the hitch stops the fold at the jackknife limit,
// before the trailer's nose can reach the cab.
TEST_F(RigTest, ReversingOnFullLockFoldsTheRigOnlyToTheJackknifeLimit) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    ASSERT_TRUE(drive(false).ok());
    seconds(3);
    auto input = std::make_shared<eng::InputSystem>();
    engine.addSystem(input);
    input->queueKeyDown(eng::KeyCode::DownArrow);
    input->queueKeyDown(eng::KeyCode::RightArrow);
    float widest = 0.0f;
    for (int f = 0; f < 25 * 60; ++f) {
        engine.step(kFrame);
        widest = std::max(widest, std::abs(trailer(0).hitchAngle()));
    }
    EXPECT_GT(widest, 45.0f) << "the rig never folded";
    EXPECT_LT(widest, kFoldsAtMost);
    EXPECT_EQ(controller().trailer(), &trailer(0));
}

/// Level 3 hooked up, at a standstill, with a hurdle of `height` metres standing 3 m behind the
/// trailer's rear; then backed into it for 8 s.
class RigStrikeTest : public RigTest {
protected:
    void backIntoHurdle(float height) {
        ASSERT_TRUE(hookedUpOnLevelThree());
        ASSERT_TRUE(drive(false).ok());
        seconds(3);
        const glm::vec3 back = -controller().transform().forward();
        const eng::Bounds b = trailerBounds(0);
        const float rearZ = back.z < 0.0f ? b.min.z : b.max.z;
        eng::GameObject& hurdle = engine.createObject("TestHurdle");
        hurdle.setTag("Hurdle");
        hurdle.transform().setPosition({b.center().x, height * 0.5f, rearZ + back.z * 3.75f});
        hurdle.addComponent<eng::BoxCollider>().size = {2.0f, height, 1.5f};
        hitsBefore = script().hitCounter;
        auto input = std::make_shared<eng::InputSystem>();
        engine.addSystem(input);
        input->queueKeyDown(eng::KeyCode::DownArrow);
        seconds(8);
        input->queueKeyUp(eng::KeyCode::DownArrow);
    }
    bool crashed() { return the<ColliderScript>().Spark[0]->activeSelf(); }
    int hitsBefore = 0;
};

// A barrel-high hurdle the trailer backs into is a hit on the counter, as for the truck, and
// no crash; a crash block as tall as the trailer is a crash.
TEST_F(RigStrikeTest, ABarrelStruckByTheTrailerCountsAHit) {
    backIntoHurdle(1.2f);
    EXPECT_EQ(script().hitCounter, hitsBefore - 1);
    EXPECT_FALSE(crashed());
}

TEST_F(RigStrikeTest, ACrashBlockStruckByTheTrailerIsACrash) {
    backIntoHurdle(2.8f);
    EXPECT_TRUE(crashed());
}

// Level 9's filling stop takes the tanker off for the filling view and puts it back on: the
// rig leaves the station as it came, the trailer coupled straight behind the truck.
TEST_F(RigTest, FillingStopLeavesTheRigAsItWas) {
    load(1, 9);
    ASSERT_TRUE(drive(true).ok());
    ASSERT_EQ(controller().trailer(), &trailer(0));
    int f = 0;
    for (; f < 120 * 60 && !script().OilCamera[1]->activeSelf(); ++f) engine.step(kFrame);
    ASSERT_TRUE(script().OilCamera[1]->activeSelf()) << "never reached the filling stop";
    EXPECT_FALSE(script().Trailer[0]->activeSelf());
    EXPECT_EQ(controller().trailer(), nullptr);
    for (; f < 120 * 60 && script().OilCamera[1]->activeSelf(); ++f) engine.step(kFrame);
    EXPECT_TRUE(script().Trailer[0]->activeSelf());
    EXPECT_EQ(controller().trailer(), &trailer(0));
    EXPECT_NEAR(trailer(0).hitchAngle(), 0.0f, 0.5f);
    const glm::vec3 left = controller().transform().position();
    seconds(5);
    EXPECT_GT(glm::distance(controller().transform().position(), left), 5.0f) << "the rig did not drive on";
    EXPECT_EQ(controller().trailer(), &trailer(0));
}

// At walking pace the trailer is inside level 3's barrier long after the cab has left it:
// the boom stays up until the trailer's rear is out.
TEST_F(RigTest, BarrierPassedAtWalkingSpeedStaysOpenUntilTheTrailerHasLeft) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    levelRoute().cruiseSpeed = 5.0f;
    AnimationControl* barrier = nullptr;
    for (eng::Component* c : engine.allComponents(false))
        if (auto* a = dynamic_cast<AnimationControl*>(c)) barrier = a;
    ASSERT_NE(barrier, nullptr);
    eng::Animator& boom = eng::require(barrier->gameObject().child(1).getComponent<eng::Animator>(), "boom");
    const eng::Bounds gate =
        eng::require(barrier->getComponent<eng::BoxCollider>(), "barrier volume").bounds();

    bool opened = false;
    bool closed = false;
    float cabFrontWhenCabLeft = 0.0f;
    for (int f = 0; f < 120 * 60 && !closed; ++f) {
        engine.step(kFrame);
        opened = opened || boom.currentState() == "GateUp";
        const float cabRear = controller().transform().position().z - 3.5f;
        if (cabFrontWhenCabLeft == 0.0f && opened && cabRear > gate.max.z)
            cabFrontWhenCabLeft = controller().transform().position().z;
        closed = opened && boom.currentState() == "GateDown";
    }
    ASSERT_TRUE(opened) << "the rig never reached the barrier";
    ASSERT_TRUE(closed);
    EXPECT_GT(cabFrontWhenCabLeft, 0.0f) << "the boom came down before the cab had left";
    EXPECT_LT(controller().speedKmh(), 7.0f);
    EXPECT_GT(trailerBounds(0).min.z, gate.max.z - 0.3f) << "the boom came down on the trailer";
    EXPECT_EQ(barrier->barrierUp->playCount(), 1);  // the rig is one pass, not a truck and a trailer
}

// The coupling clunks once, the landing legs wind up, the tail lights burn with the truck's
// (level 3's storm has switched them on before the bay) and the lamps of its model glow with
// them, and when the rig stops at the end of
// the haul the air brakes hiss.
TEST_F(RigTest, CouplingClunksLegsGoUpTailLightsFollowAndTheStopHisses) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    auto& hitch = eng::require(script().Trailer[0]->getComponent<TrailerHitch>(), "TrailerHitch");
    EXPECT_EQ(hitch.clunk->playCount(), 1);
    EXPECT_EQ(hitch.hiss->playCount(), 0);
    // The legs stand on the ground in the parked trailers; hooked up they are wound up.
    const eng::GameObject& parkedLegs = eng::require(script().DummyTrailer[0]->find("LandingLegs"), "legs");
    EXPECT_NEAR(hitch.landingLegs->transform().localPosition().y,
                parkedLegs.transform().localPosition().y + hitch.legsRaise, 1e-4f);
    frames(1);
    ASSERT_TRUE(script().HeadLights->activeInHierarchy());
    EXPECT_TRUE(hitch.lights->activeInHierarchy());
    // The trailer's model, its legs and its tail lamps' lenses: every model part follows.
    const std::vector<bool> lit = lampsLit(*script().Trailer[0]);
    ASSERT_GE(lit.size(), 2u);
    EXPECT_EQ(lit, std::vector<bool>(lit.size(), true));
    script().HeadLights->setActive(false);
    frames(1);
    EXPECT_FALSE(hitch.lights->activeInHierarchy());
    EXPECT_EQ(lampsLit(*script().Trailer[0]), std::vector<bool>(lit.size(), false));

    auto& game = the<GamePlay>();
    for (int f = 0; f < 90 * 60 && !game.levelCompletePanel->activeSelf(); ++f) engine.step(kFrame);
    ASSERT_TRUE(game.levelCompletePanel->activeSelf());
    EXPECT_GE(hitch.hiss->playCount(), 1);
    EXPECT_EQ(hitch.clunk->playCount(), 1);
}

// The truck's lamps (head, tail and marker lights of its body, in every design) glow only
// while its lights are on; the parked trailers' stay dark.
TEST_F(RigTest, TheTrucksLampsGlowOnlyWhileItsLightsAreOn) {
    load(1, 1);
    frames(2);
    eng::GameObject& truck = *script().Player;
    ASSERT_FALSE(script().HeadLights->activeInHierarchy());
    const std::vector<bool> lit = lampsLit(truck);
    ASSERT_GE(lit.size(), 5u) << "the body and its four designs";
    EXPECT_EQ(lit, std::vector<bool>(lit.size(), false));
    script().HeadLights->setActive(true);
    frames(1);
    EXPECT_EQ(lampsLit(truck), std::vector<bool>(lit.size(), true));
    const std::vector<bool> parked = lampsLit(*script().DummyTrailer[0]);
    ASSERT_FALSE(parked.empty());
    EXPECT_FALSE(parked.front()) << "the parked trailer's body";
}

// `touch` moves the whole rig: the trailer comes along coupled straight behind the truck.
TEST_F(RigTest, TouchMovesTheWholeRig) {
    ASSERT_TRUE(hookedUpOnLevelThree());
    seconds(20);  // on into the haul's turns, where the trailer swings
    ASSERT_GT(std::abs(trailer(0).hitchAngle()), 1.0f);
    ASSERT_TRUE(testsupport::succeeded(touch("DropPoint")));
    const eng::Transform& cab = controller().transform();
    const glm::vec3 wheel = cab.transformPoint(controller().hitch);
    EXPECT_LT(glm::distance(wheel, trailer(0).transform().transformPoint(trailer(0).kingpin)), 0.01f);
    EXPECT_NEAR(trailer(0).hitchAngle(), 0.0f, 0.01f);
    frames(1);
    EXPECT_EQ(controller().trailer(), &trailer(0));
}

// The state dump gives each body's position and heading, and a coupled trailer's hitch angle:
// mode 1 level 2 begins with the tanker on, straight behind the truck.
TEST(RigDumpTest, DumpGivesEachBodyAndTheHitchAngle) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("truckgame-rig-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "dump.txt";
    std::ofstream(script) << "expect-scene GamePlay\nwait 1\ndump " << (dir / "state.json").string() << "\n";
    const testsupport::GameRun r = testsupport::runScenario(script, "--scene GamePlay --mode 1 --level 2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    fs::remove_all(dir);
    std::map<std::string, nlohmann::json> bodies;
    for (const auto& b : state.at("bodies")) bodies[b.at("path").get<std::string>()] = b;
    ASSERT_TRUE(bodies.contains("/PlayerTruck"));
    ASSERT_TRUE(bodies.contains("/Trailer0"));
    EXPECT_FALSE(bodies.contains("/Trailer1"));  // switched off: not in the world
    const auto& truck = bodies["/PlayerTruck"];
    const auto& hauled = bodies["/Trailer0"];
    EXPECT_FALSE(truck.contains("hitchAngle"));
    EXPECT_NEAR(hauled.at("hitchAngle").get<float>(), 0.0f, 1.0f);
    EXPECT_NEAR(hauled.at("heading").get<float>(), truck.at("heading").get<float>(), 1.0f);
    // The trailer's middle 7.2 m behind the truck's, along the truck's heading.
    const float heading = glm::radians(truck.at("heading").get<float>());
    const glm::vec2 along(std::sin(heading), std::cos(heading));
    const glm::vec2 apart(truck.at("position")[0].get<float>() - hauled.at("position")[0].get<float>(),
                          truck.at("position")[2].get<float>() - hauled.at("position")[2].get<float>());
    EXPECT_NEAR(glm::dot(apart, along), 7.2f, 0.3f);
}

// --- handling with the load --------------------------------------------------------------

/// What a launch down level 2's first straight shows: the speed after 6 s at full throttle,
/// and the metres from there to a standstill at full brake.
struct Launch {
    float kmh = 0.0f;
    float stopping = 0.0f;
};

class HandlingTest : public RigTest {
protected:
    /// Mode 1 level 2 (which starts with Trailer[0], the tanker, on), hauling `hauled`:
    /// 0 the tanker, 1 the box trailer, -1 nothing.
    Launch launch(int hauled) {
        load(1, 2);
        script().Trailer[0]->setActive(hauled == 0);
        if (hauled == 1) script().Trailer[1]->setActive(true);
        seconds(1);
        VehicleController& vc = controller();
        vc.setInput(1.0f, 0.0f, 0.0f);
        seconds(6);
        Launch l;
        l.kmh = vc.speedKmh();
        const glm::vec3 from = vc.transform().position();
        vc.setInput(0.0f, 1.0f, 0.0f);
        for (int f = 0; f < 20 * 60 && vc.speedKmh() > 0.5f; ++f) engine.step(kFrame);
        l.stopping = glm::distance(vc.transform().position(), from);
        return l;
    }
};

// The load weighs on the truck: alone it gets up to speed soonest, with the empty box trailer
// later and with the loaded tanker latest; and the heavier the rig, the longer it takes to stop
// from the same pedal.
TEST_F(HandlingTest, TheRigAcceleratesSlowerAndStopsLongerTheHeavierItsLoad) {
    const Launch solo = launch(-1);
    const Launch box = launch(1);
    const Launch tanker = launch(0);
    EXPECT_GT(solo.kmh, box.kmh + 1.0f);
    EXPECT_GT(box.kmh, tanker.kmh + 1.0f);
    // Stopping distances per (km/h)², so the slower launches do not stop short for being slow.
    auto perSquare = [](const Launch& l) { return l.stopping / (l.kmh * l.kmh); };
    EXPECT_GT(perSquare(box), perSquare(solo));
    EXPECT_GT(perSquare(tanker), perSquare(box));
}

// --- the kind of trailer ------------------------------------------------------------------

enum class Kind { None, Box, Tanker };

/// A trailer model's kind, from the parts it is made of (a box or a tank).
Kind kindOf(const eng::GameObject& o) {
    if (o.name() == "Tank") return Kind::Tanker;
    if (o.name() == "Box") return Kind::Box;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const Kind k = kindOf(o.child(i)); k != Kind::None) return k;
    return Kind::None;
}

const char* nameOf(Kind k) {
    return k == Kind::Tanker ? "tanker" : k == Kind::Box ? "box trailer" : "nothing";
}

class TrailerKindTest : public RigTest, public ::testing::WithParamInterface<int> {};

// The trailer parked at a level's bay, the one the cut-scene hooks up and the one then hauled
// are of one kind.
TEST_P(TrailerKindTest, TheBayTheCutSceneAndTheHaulShowOneKind) {
    const int level = GetParam();
    load(1, level);
    eng::GameObject* bay = engine.findWithTag("Parking");
    ASSERT_NE(bay, nullptr);
    const glm::vec3 at = bay->transform().position();
    const eng::GameObject* parked = nullptr;
    for (const auto& d : script().DummyTrailer)
        if (d->activeInHierarchy() && (!parked || glm::distance(d->transform().position(), at) <
                                                      glm::distance(parked->transform().position(), at)))
            parked = d.get();
    ASSERT_NE(parked, nullptr);
    ASSERT_LT(glm::distance(parked->transform().position(), at), 30.0f) << "no trailer waits at the bay";
    const Kind waiting = kindOf(*parked);

    ASSERT_TRUE(testsupport::succeeded(touch("Parking")));
    frames(2);
    Kind cutScene = Kind::None;
    for (const auto& c : script().AttachCutScene)
        if (c->activeInHierarchy()) cutScene = kindOf(*c);
    seconds(11);  // the cut-scene, and on level 4 the filling view after it
    Kind hauled = Kind::None;
    for (const auto& t : script().Trailer)
        if (t->activeInHierarchy()) hauled = kindOf(*t);
    EXPECT_NE(waiting, Kind::None);
    EXPECT_EQ(cutScene, waiting) << "bay: " << nameOf(waiting) << ", cut-scene: " << nameOf(cutScene);
    EXPECT_EQ(hauled, waiting) << "bay: " << nameOf(waiting) << ", hauled: " << nameOf(hauled);
}

INSTANTIATE_TEST_SUITE_P(HookUps, TrailerKindTest, ::testing::Values(1, 3, 4, 5, 6, 7, 8, 10));

// While level 4's filling view shows the truck model at the bay, the player's truck beside it
// is hidden whole: its cab, its bull bar and its wheels go with the chassis, not only the wheels.
TEST_F(RigTest, TheFillingViewShowsOneTruckAtTheBay) {
    load(1, 4);
    ASSERT_TRUE(testsupport::succeeded(touch("Parking")));
    bool shown = false;
    for (int f = 0; f < 12 * 60 && !shown; ++f) {
        engine.step(kFrame);
        shown = script().OilCamera[0]->activeInHierarchy();
    }
    ASSERT_TRUE(shown) << "the filling view never showed";
    std::vector<std::string> drawn;
    std::function<void(const eng::GameObject&)> collect = [&](const eng::GameObject& o) {
        for (const eng::MeshRenderer* r : o.getComponents<eng::MeshRenderer>())
            if (r->isActiveAndEnabled()) drawn.push_back(o.name());
        o.forEachChild(collect);
    };
    collect(*script().Player);
    EXPECT_TRUE(drawn.empty()) << "still drawn: " << ::testing::PrintToString(drawn);
    // Afterwards the truck shows again.
    seconds(6);
    ASSERT_FALSE(script().OilCamera[0]->activeInHierarchy());
    EXPECT_TRUE(script().Chassis->activeInHierarchy());
}

}  // namespace
}  // namespace level_testing

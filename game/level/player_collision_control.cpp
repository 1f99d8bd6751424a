#include "game/level/player_collision_control.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "game/level/camera_presets.h"
#include "game/level/game_play.h"
#include "game/level/level_arrays.h"
#include "game/level/set_driving_controls.h"
#include "game/level/truck_look.h"
#include "game/state/hand_over.h"
#include "game/state/progress.h"

#include <optional>

using level_detail::element;

namespace {

// Tags of the touched objects that the stages react to.
constexpr const char* kThunderTag = "Thunder";
constexpr const char* kCoinTag = "coin";
constexpr const char* kRunTag = "Run";
constexpr const char* kParkingTag = "Parking";
constexpr const char* kDropPointTag = "DropPoint";
constexpr const char* kHurdleTag = "Hurdle";

// Black, so the thunder stage takes away all ambient light; the same stage switches the head
// lights on.
constexpr glm::vec4 kStormAmbient{0.0f, 0.0f, 0.0f, 1.0f};
constexpr size_t kTrucks = 4;

// On other levels a thunder trigger still brings darkness and thunder, just no rain.
bool rainsAtThunder(int level) { return level == 3 || level == 6 || level == 9; }

/// The traffic truck and its run time of the levels that have a "Run" stage.
struct RunStage {
    size_t truck;
    double seconds;
};
// `truck` indexes DummyTruck1, RunningTruck and DummyTruck2 alike, so a new row must stay within
// the shortest of the three.
std::optional<RunStage> runStageOf(int level) {
    switch (level) {
        case 2: return RunStage{0, 5.0};
        case 4: return RunStage{1, 10.0};
        case 7: return RunStage{2, 10.0};
        default: return std::nullopt;
    }
}

/// The objects of a hook-up after an attach cut-scene: cut-scene c, dummy trailer d hidden,
/// trailer t shown, arrow a and drop point p shown.
struct HookUp {
    size_t c, d, t, a, p;
};
// Levels 1, 2, 4 and 9 have no row because their bays follow their own course. Level 10, for
// example, plays AttachCutScene[7], hides DummyTrailer[8] and shows Trailer[1], Arrow[7] and
// DropPoints[8].
std::optional<HookUp> hookUpOf(int level) {
    switch (level) {
        case 3: return HookUp{1, 1, 0, 0, 1};
        case 5: return HookUp{3, 3, 0, 2, 3};
        case 6: return HookUp{4, 4, 1, 3, 4};
        case 7: return HookUp{5, 5, 1, 4, 5};
        case 8: return HookUp{6, 6, 1, 5, 6};
        case 10: return HookUp{7, 8, 1, 7, 8};
        default: return std::nullopt;
    }
}

}  // namespace

// --- start and per-frame routines ----------------------------------------------------

void PlayerCollisionControl::Start() {
    publishInstance();
    const int n = HandOver::levelNo;
    const int m = HandOver::mode;
    // Levels 2 and 9 of mode 1 begin with the trailer on.
    if (m == Progress::kOutdoorMode && n == 2) {
        element(Trailer, 0, "Trailer").setActive(true);
        SetDrivingControls(true);
        startSequence(CamDistanceChange());
    }
    // Applies in both modes. Levels 2 and 9 of mode 2 get their controls from Update instead.
    if (n >= 3 && n <= 8) SetDrivingControls(true);
    if (m == Progress::kOutdoorMode && n == 9) {
        element(Trailer, 0, "Trailer").setActive(true);
        SetDrivingControls(true);
        startSequence(CamDistanceChange());
    }
    if (n == 10) SetDrivingControls(true);
}

// Level 9 gets its trailer camera only here, since its filling stop leaves the camera alone; the
// levels that hook up at a bay switch the camera at that moment.
eng::Sequence PlayerCollisionControl::CamDistanceChange() {
    co_await eng::waitSeconds(kCamDistanceDelay);
    CameraPresets::applyToDrivingCamera(CameraPresets::kTrailer);
}

void PlayerCollisionControl::Update() {
    if (HandOver::mode != Progress::kIndoorMode) return;
    // Mode 2 hands the truck back every frame, until the level has ended.
    const GamePlay* gamePlay = GamePlay::Instance.get();
    // A missing GamePlay counts as a level still being played.
    if (!gamePlay || gamePlay->outcome() == GamePlay::Outcome::Playing) SetDrivingControls(true);
    HitCounterImage->setActive(true);
    // This text, with its leading space, remains only for 3 hits and more. Below that a branch
    // replaces it, and a counter that further hits took to -1 still shows "0".
    HitCounttext->setText(" " + std::to_string(hitCounter));
    if (hitCounter == 2)
        HitCounttext->setText("2");
    else if (hitCounter == 1)
        HitCounttext->setText("1");
    else if (hitCounter <= 0)
        HitCounttext->setText("0");
}

eng::Sequence PlayerCollisionControl::TruckChange() {
    co_await eng::waitSeconds(TruckLook::kDelaySeconds);
    eng::Ref<eng::MeshRenderer> body = DummyBody->getComponent<eng::MeshRenderer>();
    TruckLook::apply(body, PlayerCollisionControl::Instance->RikshaMat, "RikshaMat", DummyDesign,
                     "DummyDesign");
}

// --- contacts ------------------------------------------------------------------------

void PlayerCollisionControl::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    const int n = HandOver::levelNo;
    if (touched.compareTag(kThunderTag)) {
        startSequence(thunderStage());
    } else if (touched.compareTag(kCoinTag)) {
        coinStage(touched);
    } else if (touched.compareTag(kRunTag)) {
        // On a level without a row the touch does nothing and the trigger stays active.
        if (auto run = runStageOf(n)) startSequence(runStage(touched, run->truck, run->seconds));
    } else if (touched.compareTag(kParkingTag)) {
        // Level 9 arrives with its trailer on, so it takes the filling stop and no attach
        // cut-scene. The range test on the other branch keeps unknown levels away from
        // parkingStage, where a missing HookUp row would throw.
        if (n == 9)
            startSequence(fillingStop(touched));
        else if (n >= 1 && n <= 10)
            startSequence(parkingStage(touched, n));
    } else if (touched.compareTag(kDropPointTag)) {
        dropPointStage(touched);
    }
}

void PlayerCollisionControl::OnCollisionEnter(eng::Collision& collision) {
    eng::GameObject* other = collision.gameObject.get();
    if (other && other->compareTag(kHurdleTag)) startSequence(hurdleStage());
}

// --- stages --------------------------------------------------------------------------

eng::Sequence PlayerCollisionControl::thunderStage() {
    // Rain, darkness and head lights come at once. The second thunder counts from the first, so it
    // sounds kFirstThunderSeconds plus kSecondThunderSeconds after the touch.
    if (rainsAtThunder(HandOver::levelNo)) Rain->setActive(true);
    eng::RenderSettings::setAmbientLight(kStormAmbient);
    HeadLights->setActive(true);
    co_await eng::waitSeconds(kFirstThunderSeconds);
    ThunderMusic->play();
    co_await eng::waitSeconds(kSecondThunderSeconds);
    ThunderMusic->play();
}

void PlayerCollisionControl::coinStage(eng::GameObject& coin) {
    coin.setActive(false);
    // The particles appear above this component's own object, not at the coin. glm::quat takes w
    // first, so the rotation is the identity.
    const glm::vec3 at = transform().position() + glm::vec3(0.0f, kCoinParticleRise, 0.0f);
    eng::Engine::current().instantiate(*CoinParticles, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// The trigger is taken by value because the sequence outlives the contact call: a by-value
// parameter is kept in the coroutine's own frame across the wait.
eng::Sequence PlayerCollisionControl::runStage(ObjectRef trigger, size_t truck, double seconds) {
    // Switched off before the wait, so that a second touch cannot start the run again. On level 4,
    // DummyTruck1[1] then gives way to RunningTruck[1] for 10 seconds, and DummyTruck2[1] takes
    // its place.
    trigger->setActive(false);
    element(DummyTruck1, truck, "DummyTruck1").setActive(false);
    element(RunningTruck, truck, "RunningTruck").setActive(true);
    co_await eng::waitSeconds(seconds);
    element(RunningTruck, truck, "RunningTruck").setActive(false);
    element(DummyTruck2, truck, "DummyTruck2").setActive(true);
}

// Level 2 completes here, level 4 adds a filling view, level 1 goes on to finish(), and the other
// levels end in hookUp() with a drop point to reach. Outside level 2, the trigger stays active
// during the attach cut-scene and is switched off only afterwards.
eng::Sequence PlayerCollisionControl::parkingStage(ObjectRef trigger, int level) {
    if (level == 2) {
        // Level 2 ends at its bay: no freeze, no particles, and the trigger stays.
        SetDrivingControls(false);
        FinishCam->setActive(true);
        co_await eng::waitSeconds(kEndingSeconds);
        GamePlay::Instance->LevelComplete();
        co_return;
    }
    // Levels 1 and 4 name their cut-scene here as they have no HookUp row; level 7, for example,
    // reads 5 from its row.
    const size_t c = level == 1 ? 0 : level == 4 ? 2 : hookUpOf(level).value().c;
    beginAttachCutScene(c);
    co_await eng::waitSeconds(kCutSceneSeconds);
    element(AttachCutScene, c, "AttachCutScene").setActive(false);
    if (level == 4) {
        // The filling view follows the cut-scene before the truck gets its chassis back.
        trigger->setActive(false);
        element(DummyTrailer, 2, "DummyTrailer").setActive(true);
        element(DummyTrailer, 9, "DummyTrailer").setActive(false);
        // Truck[0] stands in for the chassis and wheels, which stay hidden through this second
        // wait. Level 4 thus holds the truck for twice kCutSceneSeconds.
        element(Truck, 0, "Truck").setActive(true);
        TrailerAttach = true;
        element(OilCamera, 0, "OilCamera").setActive(true);
        co_await eng::waitSeconds(kCutSceneSeconds);
        element(Truck, 0, "Truck").setActive(false);
        element(OilCamera, 0, "OilCamera").setActive(false);
        Chassis->setActive(true);
        WheelModels->setActive(true);
        freeze(false);
        // The trigger is already inactive, which does no harm: only the transform of its child is
        // read.
        snapToBay(trigger);
        element(Trailer, 0, "Trailer").setActive(true);
        element(DummyTrailer, 2, "DummyTrailer").setActive(false);
        element(Arrow, 1, "Arrow").setActive(true);
        element(DropPoints, 2, "DropPoints").setActive(true);
        eng::log("Yahoo Level");
        CameraPresets::applyToDrivingCamera(CameraPresets::kTrailer);
        co_return;
    }
    Chassis->setActive(true);
    WheelModels->setActive(true);
    freeze(false);
    snapToBay(trigger);
    if (level == 1) {
        trigger->setActive(false);
        TrailerAttach = true;
        element(Trailer, 0, "Trailer").setActive(true);
        element(DummyTrailer, 0, "DummyTrailer").setActive(false);
        // Level 1 has no drop point to drive to, so the hook-up itself leads to the ending, which
        // freezes the truck again.
        startSequence(finish());
        co_return;
    }
    const HookUp h = hookUpOf(level).value();
    hookUp(trigger, h.d, h.t, h.a, h.p);
}

// Callers must undo this after their wait: show the chassis and wheels, release the body and
// switch off the same cut-scene. TruckChange waits briefly before it applies the look, so the
// cut-scene is already on by then.
void PlayerCollisionControl::beginAttachCutScene(size_t c) {
    freeze(true);
    Chassis->setActive(false);
    WheelModels->setActive(false);
    startSequence(TruckChange());
    element(AttachCutScene, c, "AttachCutScene").setActive(true);
}

// Needs the truck already released and placed at the bay. Once the trigger is off and the drop
// point is on, GoalPointer moves from the bay to the new goal.
void PlayerCollisionControl::hookUp(const ObjectRef& trigger, size_t d, size_t t, size_t a, size_t p) {
    trigger->setActive(false);
    element(DummyTrailer, d, "DummyTrailer").setActive(false);
    element(Trailer, t, "Trailer").setActive(true);
    TrailerAttach = true;
    element(Arrow, a, "Arrow").setActive(true);
    element(DropPoints, p, "DropPoints").setActive(true);
    eng::log("Yahoo Level");
    CameraPresets::applyToDrivingCamera(CameraPresets::kTrailer);
}

// The chassis stays visible here, unlike in the attach cut-scenes; only the trailer is swapped for
// DummyTrailer[7] during the view. Each object switched for the view is switched back after the
// wait, before the truck is released.
eng::Sequence PlayerCollisionControl::fillingStop(ObjectRef trigger) {
    // The truck arrives with Trailer[0] already on; TrailerAttach and the camera stay.
    trigger->setActive(false);
    freeze(true);
    element(Trailer, 0, "Trailer").setActive(false);
    element(DummyTrailer, 7, "DummyTrailer").setActive(true);
    element(OilCamera, 1, "OilCamera").setActive(true);
    co_await eng::waitSeconds(kCutSceneSeconds);
    element(Trailer, 0, "Trailer").setActive(true);
    element(DummyTrailer, 7, "DummyTrailer").setActive(false);
    element(OilCamera, 1, "OilCamera").setActive(false);
    element(Arrow, 6, "Arrow").setActive(true);
    element(DropPoints, 7, "DropPoints").setActive(true);
    freeze(false);
    SetDrivingControls(true);
}

void PlayerCollisionControl::dropPointStage(eng::GameObject& dropPoint) {
    // Off at once, so the same drop point cannot start a second ending during the wait in
    // finish().
    dropPoint.setActive(false);
    startSequence(finish());
}

// Shared by level 1 and the drop points. The truck is not released afterwards, and if the level
// fails during the wait, GamePlay ignores the completion.
eng::Sequence PlayerCollisionControl::finish() {
    SetDrivingControls(false);
    freeze(true);
    FinishCam->setActive(true);
    FinishParticles->setActive(true);
    co_await eng::waitSeconds(kEndingSeconds);
    GamePlay::Instance->LevelComplete();
}

eng::Sequence PlayerCollisionControl::hurdleStage() {
    CrashSound->play();
    hitCounter -= 1;
    // With a counter of 3, two hits only make the crash sound and the third brings it to 0 and
    // ends the level. Hits during the wait below run this stage again, but GamePlay acts only on
    // the first ending.
    if (hitCounter >= 1) co_return;
    SetDrivingControls(false);
    freeze(true);
    co_await eng::waitSeconds(kEndingSeconds);
    GamePlay::Instance->LevelFail(GamePlay::FailCause::TooManyHits);
}

// --- shared steps --------------------------------------------------------------------

void PlayerCollisionControl::freeze(bool frozen) {
    eng::require(Player->getComponent<eng::Rigidbody>(), "Rigidbody on PlayerCollisionControl.Player")
        .isKinematic = frozen;
}

// The trigger's first child marks the exact parking pose, so each bay that attaches a trailer
// needs that child in first place.
void PlayerCollisionControl::snapToBay(const ObjectRef& trigger) {
    eng::Transform& bay = trigger->child(0).transform();
    eng::Transform& truck = Player->transform();
    truck.setPosition(bay.position());
    truck.setRotation(bay.rotation());
}

// The minimum lengths follow the highest index used above: DummyTrailer[9] needs 10 elements and
// DropPoints[8] needs 9. A stage or table row with a higher index needs its minimum raised too.
void PlayerCollisionControl::reflect(eng::Fields& f) {
    f.field("Player", Player);
    f.field("FinishCam", FinishCam);
    f.field("CoinParticles", CoinParticles);
    f.field("Trailer", Trailer, {.minLength = 2});
    f.field("Truck", Truck, {.minLength = 1});
    f.field("OilCamera", OilCamera, {.minLength = 2});
    f.field("DummyTrailer", DummyTrailer, {.minLength = 10});
    f.field("Arrow", Arrow, {.minLength = 8});
    f.field("DropPoints", DropPoints, {.minLength = 9});
    f.field("FinishParticles", FinishParticles);
    f.field("TrailerAttach", TrailerAttach);
    f.field("RikshawBody", RikshawBody);
    f.field("RikshaMat", RikshaMat, {.minLength = kTrucks});
    f.field("TruckDesign", TruckDesign, {.minLength = kTrucks});
    f.field("ThunderMusic", ThunderMusic);
    f.field("CrashSound", CrashSound);
    f.field("Rain", Rain);
    f.field("HeadLights", HeadLights);
    f.field("DummyTruck1", DummyTruck1, {.minLength = 3});
    f.field("RunningTruck", RunningTruck, {.minLength = 3});
    f.field("DummyTruck2", DummyTruck2, {.minLength = 3});
    f.field("hitCounter", hitCounter);
    f.field("HitCounttext", HitCounttext);
    f.field("HitCounterImage", HitCounterImage);
    f.field("Chassis", Chassis);
    f.field("WheelModels", WheelModels);
    f.field("AttachCutScene", AttachCutScene, {.minLength = 8});
    f.field("DummyBody", DummyBody);
    f.field("DummyDesign", DummyDesign, {.minLength = kTrucks});
}

/*
 * Rolls a truck into water, obstacles, a contact effect and a spike warning and checks what each
 * does to the level. Water and a solid hurdle freeze the truck at contact, hide the buttons and
 * fail the level three seconds later, unless the object running the sequence is switched off in
 * between. The effect and the warning must leave the drive alone. Tests step until the body turns
 * kinematic, which marks the contact frame, then inspect controls, sounds and sparks and time the
 * failure from there.
 */
#include "game/objects/collider_script.h"
#include "game/objects/collision_effect.h"
#include "game/objects/spike_warning.h"
#include "game/objects/water_script.h"
#include "tests/game/objects/objects_fixture.h"

namespace objects_testing {
namespace {

class HazardsTest : public ObjectsFixture {
protected:
    /// The water volume `metres` ahead.
    WaterScript& placeWater(float metres) {
        return volume("Water", metres, true, {}, {8.0f, 3.0f, 6.0f}).addComponent<WaterScript>();
    }
    /// ColliderScript on a bumper at the front of the truck, with three sparks.
    ColliderScript& fitBumper() {
        bumper = &make("Bumper", script->Player.get());
        // The box is 0.5 deep and centred 0.3 beyond the truck's half length, so it spans 0.05 to
        // 0.55 in front of the truck. The bumper therefore meets an obstacle before the truck's
        // own collider does.
        bumper->transform().setLocalPosition({0.0f, 0.0f, kTruckSize.z * 0.5f + 0.3f});
        bumper->addComponent<eng::BoxCollider>().size = {kTruckSize.x, 1.0f, 0.5f};
        crash = &bumper->addComponent<ColliderScript>();
        // One spark more than the crash uses, so a test can see that the third stays off.
        crash->Spark = makeMany("Spark", 3, bumper, false);
        crash->LevelFailedTruck = make("WreckedTruck", nullptr, false);
        crash->BombSound = sound("Bomb", bumper);
        return *crash;
    }
    // Needs fitBumper() first, since it reads the sparks through `crash`, which is null until
    // then.
    int sparksShown() const {
        int n = 0;
        for (const auto& s : crash->Spark) n += s->activeSelf() ? 1 : 0;
        return n;
    }

    GameObject* bumper = nullptr;
    ColliderScript* crash = nullptr;
};

// --- water ---------------------------------------------------------------------------

TEST_F(HazardsTest, WaterTakesEveryControlButTheCameraAndFailsThreeSecondsLater) {
    // The mode is chosen before start(), as the level is set up from it. It decides whether the
    // controls stay off after the contact or are switched on again.
    mode = 1;
    start();
    placeWater(12.0f);
    roll(15.0f);
    stepUntil([&] { return body->isKinematic; });
    const float enteredAt = travelled();
    EXPECT_LT(enteredAt, 12.0f);  // frozen as it entered, not inside the pool
    EXPECT_EQ(script->CrashSound->playCount(), 1);
    EXPECT_FALSE(dashboard->enabled());
    EXPECT_FALSE(canvasButtons->enabled());
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_FALSE(gamePlay->ControlBtns->activeSelf());
    EXPECT_TRUE(viewCamera->enabled());
    EXPECT_FALSE(script->FinishCam->activeSelf());

    const int toFail = stepUntil([&] { return failed(); });
    // Counting starts at the contact frame, so this is the delay between the freeze and the
    // failure.
    EXPECT_NEAR(toFail * kFrame, 3.0, 1.5 * kFrame);
    EXPECT_FALSE(vehicle->canControl);  // mode 1: off until the failure
    EXPECT_NEAR(travelled(), enteredAt, 1e-3f);
}

TEST_F(HazardsTest, WaterInIndoorModeHandsTheControlsBackFromTheNextFrame) {
    mode = 2;
    start();
    placeWater(12.0f);
    roll(15.0f);
    stepUntil([&] { return body->isKinematic; });
    // The mission script's per-frame switch-on has run after the contact, within the
    // entry's frame: the next frame's driving input reaches the truck, which stays frozen.
    EXPECT_TRUE(drivingOn());
    EXPECT_EQ(script->CrashSound->playCount(), 1);
    frames(1);
    EXPECT_TRUE(drivingOn());
    EXPECT_TRUE(body->isKinematic);
    const int toFail = stepUntil([&] { return failed(); });
    // One frame was stepped by hand after the contact, so it is added back before comparing with
    // three seconds.
    EXPECT_NEAR((toFail + 1) * kFrame, 3.0, 1.5 * kFrame);
}

TEST_F(HazardsTest, WaterIgnoresAnUntaggedColliderOfTheTaggedTruck) {
    start();
    placeWater(12.0f);
    // Without the tagged collider only the untagged cab can touch the water. The truck object
    // keeps its tag, which shows that the collider's own tag decides.
    engine.destroy(*truckCollider);
    make("Cab", script->Player.get()).addComponent<eng::BoxCollider>().size = kTruckSize;
    roll(15.0f);
    // Longer than the drive to the pool plus a good part of the wait; the truck must still be
    // moving freely with its controls on.
    seconds(4.0);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_FALSE(ended());
}

TEST_F(HazardsTest, DrainedWaterStopsItsSequence) {
    start();
    WaterScript& water = placeWater(12.0f);
    roll(15.0f);
    stepUntil([&] { return body->isKinematic; });
    // The sequence runs on the water object, so deactivating it during the three-second wait means
    // the failure does not come.
    water.gameObject().setActive(false);
    seconds(4.0);
    EXPECT_FALSE(ended());
}

// --- obstacle crash ------------------------------------------------------------------

TEST_F(HazardsTest, CrashShowsTwoSparksFreezesAndFailsThreeSecondsLater) {
    start();
    fitBumper();
    volume("Barrels", 12.0f, false, "Hurdle");
    // Saved beforehand because a crash, unlike water, is expected to leave this setting as it was.
    const bool canControl = vehicle->canControl;
    roll(15.0f);
    stepUntil([&] { return body->isKinematic; });
    EXPECT_FALSE(gamePlay->ControlBtns->activeSelf());
    EXPECT_TRUE(script->FinishCam->activeSelf());
    EXPECT_TRUE(crash->Spark[0]->activeSelf());
    EXPECT_TRUE(crash->Spark[1]->activeSelf());
    EXPECT_FALSE(crash->Spark[2]->activeSelf());
    EXPECT_EQ(crash->BombSound->playCount(), 1);
    EXPECT_EQ(vehicle->canControl, canControl);
    // The wreck is not shown at the moment of contact, only checked here while the failure is
    // still pending.
    EXPECT_FALSE(crash->LevelFailedTruck->activeSelf());

    const int toFail = stepUntil([&] { return failed(); });
    EXPECT_NEAR(toFail * kFrame, 3.0, 1.5 * kFrame);
}

TEST_F(HazardsTest, CrashSequenceStopsWithItsObject) {
    start();
    fitBumper();
    volume("Barrels", 12.0f, false, "Hurdle");
    roll(15.0f);
    stepUntil([&] { return body->isKinematic; });
    // The crash sequence belongs to the bumper and not to the obstacle, so switching off the
    // bumper is what stops it.
    bumper->setActive(false);
    seconds(4.0);
    EXPECT_FALSE(ended());
}

/// What the bumper runs into: the collider's own object and, for a body, the object that
/// carries the body with the collider on a child.
struct Obstacle {
    const char* name;
    bool trigger;
    bool body;            ///< a rigid body on the obstacle, its collider on a child
    const char* bodyTag;  ///< tag of the body's object (with `body`)
    const char* colliderTag;
    // The expected outcome: two sparks, one bomb sound and a failed level when true, none of them
    // when false.
    bool crashes;
};

void PrintTo(const Obstacle& c, std::ostream* os) { *os << c.name; }

class CrashPartyTest : public HazardsTest, public ::testing::WithParamInterface<Obstacle> {};

// For an obstacle with a rigid body the tag of the body's object decides, not that of the child
// collider; without a body it is the collider's own object. A trigger does not count even when
// tagged as a hurdle.
TEST_P(CrashPartyTest, OnlyASolidContactWithAHurdleCrashes) {
    const Obstacle& o = GetParam();
    start();
    fitBumper();
    if (o.body) {
        GameObject& carrier = make("Crate", nullptr, true, o.bodyTag);
        carrier.transform().setPosition(ahead(12.0f));
        auto& rb = carrier.addComponent<eng::Rigidbody>();
        // Without gravity the crate stays at the height where it was placed until the bumper
        // reaches it.
        rb.useGravity = false;
        rb.mass = 50.0f;
        GameObject& shell = make("Shell", &carrier, true, o.colliderTag);
        auto& c = shell.addComponent<eng::BoxCollider>();
        c.size = {6.0f, 4.0f, 2.0f};
        c.isTrigger = o.trigger;
    } else {
        volume("Obstacle", 12.0f, o.trigger, o.colliderTag);
    }
    roll(15.0f);
    // At speed 15 the 12 m take about 0.8 s and the failure follows 3 s later, so 4.5 s covers
    // both, and the rows that must not crash get the same time.
    seconds(4.5);
    EXPECT_EQ(sparksShown(), o.crashes ? 2 : 0);
    EXPECT_EQ(crash->BombSound->playCount(), o.crashes ? 1 : 0);
    EXPECT_EQ(failed(), o.crashes);
}

// The last two rows are mirror images: the same crate with the hurdle tag moved from the body to
// the collider, and only the first crashes.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, CrashPartyTest,
    ::testing::Values(Obstacle{"SolidHurdle", false, false, "", "Hurdle", true},
                      Obstacle{"HurdleTrigger", true, false, "", "Hurdle", false},
                      Obstacle{"SolidWall", false, false, "", "Wall", false},
                      Obstacle{"HurdleBodyWithUntaggedCollider", false, true, "Hurdle", "Untagged", true},
                      Obstacle{"UntaggedBodyWithHurdleCollider", false, true, "Untagged", "Hurdle", false}),
    [](const auto& row) { return std::string(row.param.name); });

// --- contact effect and spike warning ------------------------------------------------

TEST_F(HazardsTest, ContactEffectLogsWorkingAtEveryContactAndNeverEndsTheLevel) {
    start();
    GameObject& strip = volume("Strip", 10.0f);
    GameObject& effect = make("Effect", &strip, false);
    auto& contact = strip.addComponent<collisionEffect>();
    contact.Effect = effect;
    for (int pass = 1; pass <= 2; ++pass) {
        // The truck goes back to its starting point so that it enters the strip again. The effect
        // is still on from the first pass, so only the rising log count proves the second contact.
        placeTruck(0.0f);
        roll(20.0f);
        stepUntil([&] { return travelled() > 20.0f; });
        EXPECT_TRUE(effect.activeSelf());
        EXPECT_EQ(logCount("Working"), pass);
    }
    seconds(4.0);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(HazardsTest, ContactEffectIgnoresOtherTags) {
    start();
    GameObject& strip = volume("Strip", 20.0f);
    GameObject& effect = make("Effect", &strip, false);
    auto& contact = strip.addComponent<collisionEffect>();
    contact.Effect = effect;
    GameObject& stranger = make("Stranger", nullptr, true, "Hurdle");
    // Calls the callback directly with a collider from an object tagged as a hurdle. The effect
    // and the log line are checked without stepping a frame.
    contact.OnTriggerEnter(stranger.addComponent<eng::BoxCollider>());
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_EQ(logCount("Working"), 0);
}

TEST_F(HazardsTest, SpikeWarningContactChangesNothing) {
    start();
    GameObject& spikes = volume("Spikes", 10.0f);
    auto& warning = spikes.addComponent<SpikeWarning>();
    // The sign starts shown and the beep starts off, so a contact that switched either one would
    // be noticed.
    GameObject& sign = make("SpikeSign", &spikes, true);
    GameObject& beep = make("WarningBeep", &spikes, false);
    warning.SpikeWarningtext = sign;
    warning.WarningSound = beep;
    frames(1);
    EXPECT_EQ(SpikeWarning::Instance.get(), &warning);
    roll(15.0f);
    seconds(2.0);
    // Two seconds at speed 15 cover about 30 m, which puts the truck well past the spikes at 10 m.
    // The unchanged states below therefore follow a real contact.
    EXPECT_GT(travelled(), 15.0f);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_FALSE(beep.activeSelf());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(gamePlay->ControlBtns->activeSelf());
}

}  // namespace
}  // namespace objects_testing

/*
 * Drives a truck through a finish volume and checks the sequence that follows. Entry hides the
 * on-screen buttons and slows time; a moment later the truck is frozen, normal speed returns and
 * the flag, particles and music start; the level completes after a further wait. The tests watch
 * this from outside, through the time scale, the body's kinematic flag, active states and frame
 * counts, stepping until a state changes. Others cover which colliders count as the player, what
 * stops the sequence, and the separate component that hides a flag on a frame after the entry.
 */
#include "game/objects/finish_line.h"

#include "game/objects/collision_effect.h"
#include "game/objects/flag_off.h"
#include "tests/game/objects/objects_fixture.h"

namespace objects_testing {
namespace {

class FinishLineTest : public ObjectsFixture {
protected:
    /// A finish volume `metres` ahead with its particles, flag and music.
    FinishLine& placeFinish(float metres) {
        GameObject& line = volume("FinishLine", metres);
        finish = &line.addComponent<FinishLine>();
        // Particles and flag start inactive, so their activation can only come from the sequence.
        particles = &make("FinishParticles", &line, false);
        flag = &make("Flag", &line, false);
        music = &sound("WinningMusic", &line);
        finish->FinishParticles = particles;
        finish->Flag = flag;
        finish->WinningMusic = music;
        return *finish;
    }
    /// Rolls the truck until the finish takes the on-screen buttons; returns the frames.
    int rollIntoFinish(float speed = 20.0f) {
        roll(speed);
        const int n = stepUntil([&] { return !gamePlay->ControlBtns->activeSelf(); });
        // A wait of 600 frames or more counts as not arriving. Without this check, a truck that
        // missed the volume would show up only as confusing failures further on.
        EXPECT_LT(n, 600) << "the truck never reached the finish";
        return n;
    }

    FinishLine* finish = nullptr;
    GameObject* particles = nullptr;
    GameObject* flag = nullptr;
    eng::AudioSource* music = nullptr;
};

// Timings are measured in stepped frames, so they are real durations and not game time, with a
// tolerance of one and a half frames for where the entry falls within a step.
TEST_F(FinishLineTest, SlowMotionThenFrozenCelebrationThenCompletionOnce) {
    start();
    placeFinish(15.0f);
    rollIntoFinish();
    // The entry's frame: slow motion, the truck still rolling, nothing celebrated yet.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), FinishLine::kSlowMotionScale);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_EQ(music->playCount(), 0);
    const float enteredAt = travelled();

    const int toFreeze = stepUntil([&] { return body->isKinematic; });
    EXPECT_NEAR(toFreeze * kFrame, 0.25, 1.5 * kFrame);  // 0.05 s of game time at a fifth of the speed
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(music->playCount(), 1);
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_FALSE(ended());
    // Frozen where it stood then, beyond the point of entry, and it stays there.
    const float frozenAt = travelled();
    // The truck keeps rolling during slow motion: at speed 20, 0.05 s of game time carries it
    // about 1 m past the point of entry, well over the 0.3 required.
    EXPECT_GT(frozenAt, enteredAt + 0.3f);
    frames(30);
    EXPECT_NEAR(travelled(), frozenAt, 1e-3f);

    const int toComplete = stepUntil([&] { return ended(); });
    // The 30 frames spent checking that the truck stays put belong to the wait too. The total of
    // 2.75 s is 0.25 s of slow motion plus 2.5 s at normal speed.
    EXPECT_NEAR((toFreeze + 30 + toComplete) * kFrame, 2.75, 1.5 * kFrame);
    // Running on well past completion shows that it is not logged a second time.
    seconds(4.0);
    EXPECT_EQ(logCount("Mode 1"), 1);
    EXPECT_EQ(store->getInt("Coin"), 1500);
}

TEST_F(FinishLineTest, LeavesTheDrivingControlsAndCameraAlone) {
    start();
    placeFinish(15.0f);
    // The states are recorded before the entry and compared afterwards, so the test asks for no
    // change whatever values the level starts with.
    const bool canControl = vehicle->canControl;
    const bool dashboardOn = dashboard->enabled();
    const bool buttonsOn = canvasButtons->enabled();
    rollIntoFinish();
    seconds(1.0);
    EXPECT_EQ(vehicle->canControl, canControl);
    EXPECT_EQ(dashboard->enabled(), dashboardOn);
    EXPECT_EQ(canvasButtons->enabled(), buttonsOn);
    EXPECT_TRUE(viewCamera->enabled());
    EXPECT_FALSE(script->FinishCam->activeSelf());
}

TEST_F(FinishLineTest, PausePanelDoesNotHoldTheFinish) {
    start();
    placeFinish(15.0f);
    rollIntoFinish();
    gamePlay->Pause();
    // The expected 2.75 s is the same as without the pause panel, counted from the entry, since
    // the panel opens before any further frame is stepped.
    const int toEnd = stepUntil([&] { return ended(); });
    EXPECT_NEAR(toEnd * kFrame, 2.75, 1.5 * kFrame);
}

TEST_F(FinishLineTest, NormalSpeedReturnsWhateverTheScaleWasBefore) {
    start();
    placeFinish(15.0f);
    // The scale before entry is deliberately not 1. The sequence ends by setting 1 and does not
    // restore the earlier 0.5.
    eng::Time::setTimeScale(0.5f);
    rollIntoFinish();
    stepUntil([&] { return body->isKinematic; });
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(FinishLineTest, DeactivatedFinishStopsTheSequence) {
    start();
    placeFinish(15.0f);
    rollIntoFinish();
    // Switched off while still in slow motion, before the freeze. Five seconds is longer than the
    // whole sequence, so the freeze, the celebration and the completion would all have happened by
    // then.
    finish->gameObject().setActive(false);
    seconds(5.0);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FALSE(ended());
}

struct Toucher {
    const char* name;
    bool childCollider;  ///< the collider sits on an untagged child of the tagged truck
    const char* tag;     ///< tag of the collider's own object
};

void PrintTo(const Toucher& c, std::ostream* os) { *os << c.name; }

class FinishLineToucherTest : public FinishLineTest, public ::testing::WithParamInterface<Toucher> {};

// The tag is read from the collider's own object. A tagged parent is not enough, and neither is
// another tag on the truck itself.
TEST_P(FinishLineToucherTest, OnlyAColliderTaggedPlayerItselfFinishes) {
    const Toucher& t = GetParam();
    start();
    placeFinish(15.0f);
    if (t.childCollider) {
        // The truck's own collider has to go, otherwise it would touch the volume with the right
        // tag and finish the level. The child's collider, of the same size, takes its place.
        engine.destroy(*truckCollider);
        GameObject& cab = make("Cab", script->Player.get());
        cab.addComponent<eng::BoxCollider>().size = kTruckSize;
        cab.setTag(t.tag);
    } else {
        script->Player->setTag(t.tag);
    }
    roll(20.0f);
    seconds(3.0);
    // Three seconds at speed 20 is about 60 m, so the truck has passed the volume at 15 m and the
    // unchanged state is not due to it falling short.
    EXPECT_GT(travelled(), 40.0f);  // well through the volume
    EXPECT_TRUE(gamePlay->ControlBtns->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(flag->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Colliders, FinishLineToucherTest,
                         ::testing::Values(Toucher{"UntaggedTruck", false, "Untagged"},
                                           Toucher{"OtherTag", false, "Hurdle"},
                                           Toucher{"UntaggedChildOfTaggedTruck", true, "Untagged"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FinishLineTest, InstanceIsTheLastToStart) {
    start();
    FinishLine& first = placeFinish(15.0f);
    // The frame lets the new component start, which is when it becomes the instance; adding it is
    // not enough to rely on.
    frames(1);
    EXPECT_EQ(FinishLine::Instance.get(), &first);
    FinishLine& second = placeFinish(40.0f);
    frames(1);
    EXPECT_EQ(FinishLine::Instance.get(), &second);
}

// --- the flag ------------------------------------------------------------------------

TEST_F(FinishLineTest, FlagOffHidesTheFlagOnALaterFrameThanTheEntry) {
    start();
    GameObject& gate = volume("FlagGate", 10.0f);
    GameObject& finishFlag = make("FinishFlag", nullptr);
    gate.addComponent<FlagOff>().FinishFlag = finishFlag;
    // A contact effect in the same volume marks the entry's frame.
    GameObject& marker = make("EntryMarker", &gate, false);
    gate.addComponent<collisionEffect>().Effect = marker;
    roll(20.0f);
    stepUntil([&] { return marker.activeSelf(); });
    EXPECT_TRUE(finishFlag.activeSelf());
    frames(1);
    EXPECT_FALSE(finishFlag.activeSelf());
}

TEST_F(FinishLineTest, FlagOffIgnoresOtherTagsAndARepeatChangesNothing) {
    start();
    GameObject& gate = volume("FlagGate", 10.0f);
    GameObject& finishFlag = make("FinishFlag", nullptr);
    auto& off = gate.addComponent<FlagOff>();
    off.FinishFlag = finishFlag;
    GameObject& stranger = make("Stranger", nullptr);
    // The callback is called directly, which tests the tag check without moving anything. Two
    // frames follow because hiding is delayed, so a check made at once would pass even if the hide
    // were pending.
    off.OnTriggerEnter(stranger.addComponent<eng::BoxCollider>());
    frames(2);
    EXPECT_TRUE(finishFlag.activeSelf());
    off.OnTriggerEnter(*truckCollider);
    frames(1);
    EXPECT_FALSE(finishFlag.activeSelf());
    off.OnTriggerEnter(*truckCollider);
    frames(2);
    EXPECT_FALSE(finishFlag.activeSelf());
}

TEST_F(FinishLineTest, FlagOffSwitchedOffInTheEntryFrameLeavesTheFlag) {
    start();
    GameObject& gate = volume("FlagGate", 10.0f);
    GameObject& finishFlag = make("FinishFlag", nullptr);
    auto& off = gate.addComponent<FlagOff>();
    off.FinishFlag = finishFlag;
    // The entry only schedules the hide. Deactivating the gate before the next frame cancels it,
    // so the flag is still shown three frames later.
    off.OnTriggerEnter(*truckCollider);
    gate.setActive(false);
    frames(3);
    EXPECT_TRUE(finishFlag.activeSelf());
}

}  // namespace
}  // namespace objects_testing

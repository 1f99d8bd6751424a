/*
 * Drives the truck through trigger volumes and checks what the coin, barrier, gate and cut-scene
 * scripts switch on, play or hide, and after how many frames. Each test calls start() first,
 * because the volumes are placed relative to the truck's recorded start and heading. Objects are
 * then added, the truck is rolled or set down inside a volume, and frames are stepped until a
 * state shows. PickupsTest supplies the trailer and animator helpers that the barrier and
 * cut-scene fixtures inherit.
 */
#include "game/objects/animation_control.h"
#include "game/objects/coin_effect.h"
#include "game/objects/cut_scene_control.h"
#include "game/objects/gate_animation.h"
#include "tests/game/objects/objects_fixture.h"

namespace objects_testing {
namespace {

/// A controller whose states hold their pose: enough to see which state plays.
std::shared_ptr<eng::AnimatorController> controllerOf(std::initializer_list<const char*> states) {
    auto c = std::make_shared<eng::AnimatorController>();
    // Only the name is filled in. Callers list the resting state first, and the barrier tests
    // expect "GateDown" when nothing has triggered.
    for (const char* s : states) c->states.push_back({s, {}});
    return c;
}

class PickupsTest : public ObjectsFixture {
protected:
    /// A second collider tagged "Player" 7 m behind the cab: the trailer.
    void hitchTrailer() {
        GameObject& trailer = make("TrailerBox", script->Player.get(), true, "Player");
        // Both boxes are 4 m long, so the cab ends at -2 and the trailer begins at -5: a 3 m gap
        // lets them touch a thin volume one after the other.
        trailer.transform().setLocalPosition({0.0f, 0.0f, -7.0f});
        trailer.addComponent<eng::BoxCollider>().size = kTruckSize;
    }
    /// An Animator with controller `c`, woken as a scene load would: fields first.
    eng::Animator& animated(GameObject& o, const std::shared_ptr<eng::AnimatorController>& c) {
        // The animator receives a raw pointer, so the fixture holds the shared owner to keep the
        // controller alive during the test.
        controllers.push_back(c);
        const bool active = o.activeSelf();
        // Adding the component while the object is off keeps it from waking without a controller;
        // an object that was already inactive stays so afterwards.
        o.setActive(false);
        auto& a = o.addComponent<eng::Animator>();
        a.controller = c.get();
        o.setActive(active);
        return a;
    }
    std::vector<std::shared_ptr<eng::AnimatorController>> controllers;
};

// --- coin flash ----------------------------------------------------------------------

TEST_F(PickupsTest, EachCoinContactFlashesForPointFourSeconds) {
    start();
    hitchTrailer();
    GameObject& coin = volume("Coin", 10.0f, true, {}, {6.0f, 4.0f, 0.5f});
    auto& effect = coin.addComponent<CoinEffect>();
    GameObject& flash = make("CoinFlash", &coin, false);
    effect.FinishParticles1 = flash;
    effect.DiamondPickUpSound = make("Diamond", &coin, false);
    // Cab, then trailer 7 m later: at 35 m/s 0.2 s apart, inside the first flash.
    roll(35.0f);
    const int toFirst = stepUntil([&] { return flash.activeSelf(); });
    // stepUntil returns its limit of 600 when the condition never holds, so a smaller count proves
    // that the flash appeared.
    ASSERT_LT(toFirst, 600);
    frames(1);
    // The leading 1 counts the frame stepped just above, so toHidden measures from the frame in
    // which the flash showed.
    const int toHidden = 1 + stepUntil([&] { return !flash.activeSelf(); });
    EXPECT_NEAR(toHidden * kFrame, 0.4, 1.5 * kFrame);
    // Shown again by hand: the trailer's flash hides it 0.4 s after its own contact.
    flash.setActive(true);
    const int toSecondEnd = stepUntil([&] { return !flash.activeSelf(); });
    // The trailer touches 7 / 35 = 0.2 s after the cab and its own 0.4 s run from there, so the
    // flash ends about 0.6 s after the first contact.
    EXPECT_NEAR((toHidden + toSecondEnd) * kFrame, 0.4 + 7.0 / 35.0, 2.5 * kFrame);
    EXPECT_FALSE(effect.DiamondPickUpSound->activeSelf());
    EXPECT_EQ(CoinEffect::Instance.get(), &effect);
}

TEST_F(PickupsTest, CoinSwitchedOffDuringItsFlashLeavesTheEffectOn) {
    start();
    GameObject& coin = volume("Coin", 10.0f);
    auto& effect = coin.addComponent<CoinEffect>();
    GameObject& flash = make("CoinFlash", nullptr, false);
    effect.FinishParticles1 = flash;
    roll(20.0f);
    stepUntil([&] { return flash.activeSelf(); });
    coin.setActive(false);
    // Well past the 0.4 s flash, so a hide still pending after the coin went off would have shown
    // by now.
    seconds(1.0);
    EXPECT_TRUE(flash.activeSelf());
}

// --- barrier and gate ----------------------------------------------------------------

class BarrierTest : public PickupsTest {
protected:
    // Call after start(). The volumes are 5 m deep, so the barrier spans 9.5 to 14.5 m and the
    // gate 37.5 to 42.5 m; a rig with a trailer clears the first before it reaches the second.
    void placeBarrier() {
        barrier = &volume("Barrier", 12.0f, true, {}, {6.0f, 4.0f, 5.0f});
        control = &barrier->addComponent<AnimationControl>();
        control->barrierUp = &barrier->addComponent<eng::AudioSource>();  // the children are the two figures
        // The attendant is made before the boom to give the same child order as the barrier piece.
        attendant = &animated(make("Attendant", barrier), controllerOf({"Idle", "Salute"}));
        boom = &animated(make("Boom", barrier), controllerOf({"GateDown", "GateUp"}));
        gate = &volume("Gate", 40.0f, true, {}, {6.0f, 4.0f, 5.0f});
        gate->addComponent<GateAnimation>();
        gateAnimator = &animated(*gate, controllerOf({"GateDown", "GateUp"}));
    }
    GameObject* barrier = nullptr;
    AnimationControl* control = nullptr;
    eng::Animator* attendant = nullptr;
    eng::Animator* boom = nullptr;
    GameObject* gate = nullptr;
    eng::Animator* gateAnimator = nullptr;
};

TEST_F(BarrierTest, RisesForTheTruckAndComesDownWhenTheLastPartOfTheRigLeaves) {
    start();
    hitchTrailer();
    placeBarrier();
    roll(10.0f);
    // The trailer's rear: 7 m behind the cab's centre and half a box further.
    auto trailerRear = [&] { return travelled() - 7.0f - kTruckSize.z * 0.5f; };
    stepUntil([&] { return boom->currentState() == "GateUp"; });
    EXPECT_EQ(attendant->currentState(), "Salute");
    EXPECT_EQ(control->barrierUp->playCount(), 1);
    // The cab leaves while the trailer is still inside: the boom stays up for it.
    stepUntil([&] { return boom->currentState() == "GateDown"; });
    EXPECT_EQ(attendant->currentState(), "Idle");
    // The far edge is at 14.5 m, with 0.5 m allowed for contact timing. Had the boom dropped when
    // the cab left, at 16.5 m travelled, the trailer's rear would be at only 7.5 m and this would
    // fail.
    EXPECT_GT(trailerRear(), 12.0f + 2.5f - 0.5f);  // the trailer's rear has left the volume
    EXPECT_EQ(control->barrierUp->playCount(), 1);  // raised once for the whole rig

    // Same for the plain gate further on.
    stepUntil([&] { return gateAnimator->currentState() == "GateUp"; });
    stepUntil([&] { return gateAnimator->currentState() == "GateDown"; });
    EXPECT_GT(trailerRear(), 40.0f + 2.5f - 0.5f);
}

TEST_F(BarrierTest, LeavingIsSilentAndComingBackRaisesItAgain) {
    start();
    placeBarrier();
    placeTruck(12.0f);
    frames(6);
    EXPECT_EQ(boom->currentState(), "GateUp");
    // At 30 m the truck covers 28 to 32 m, clear of both the barrier and the gate.
    placeTruck(30.0f);
    frames(6);
    EXPECT_EQ(boom->currentState(), "GateDown");
    EXPECT_EQ(control->barrierUp->playCount(), 1);
    placeTruck(12.0f);
    frames(6);
    EXPECT_EQ(boom->currentState(), "GateUp");
    EXPECT_EQ(attendant->currentState(), "Salute");
    EXPECT_EQ(control->barrierUp->playCount(), 2);
}

TEST_F(BarrierTest, OtherTagsOpenNothing) {
    start();
    placeBarrier();
    script->Player->setTag("Untagged");
    roll(10.0f);
    seconds(5.0);
    // The truck's rear leaves the gate at 42.5 + 2 = 44.5 m, so passing 45 m proves it went
    // through both volumes before the states are checked.
    EXPECT_GT(travelled(), 45.0f);
    EXPECT_EQ(boom->currentState(), "GateDown");
    EXPECT_EQ(gateAnimator->currentState(), "GateDown");
    EXPECT_EQ(control->barrierUp->playCount(), 0);
}

// --- cut-scene hand-over -------------------------------------------------------------

class CutSceneTest : public PickupsTest {
protected:
    // The director is a child of the rig and stops with it, while the arrows stand outside so that
    // they can be shown once the rig is off.
    void placeRig(bool active) {
        rig = &make("IntroRig", nullptr, active);
        arrows = &make("GuideArrows", nullptr, false);
        GameObject& director = make("Director", rig);
        director.addComponent<CutSceneControl>().Arrows = arrows;
    }
    GameObject* rig = nullptr;
    GameObject* arrows = nullptr;
};

TEST_F(CutSceneTest, HandsEverythingOverInOneFrameAfterFourAndAHalfSeconds) {
    start();
    SetDrivingControls(false);
    // The rig stays off for ten frames, which shows that the time counts from its activation and
    // not from the scene's start.
    placeRig(false);
    frames(10);
    rig->setActive(true);
    const int n = stepUntil([&] { return arrows->activeSelf(); });
    // The rig's start runs in the frame after its activation.
    EXPECT_NEAR(n * kFrame, CutSceneControl::kCutSceneSeconds + kFrame, 1.5 * kFrame);
    // Checked in the very frame the arrows appear, so a hand-over spread across frames would fail.
    EXPECT_TRUE(drivingOn());
    EXPECT_FALSE(rig->activeSelf());
}

TEST_F(CutSceneTest, NothingBeforeTheTimeAndPauseDoesNotHoldIt) {
    start();
    SetDrivingControls(false);
    placeRig(true);
    frames(1);
    gamePlay->Pause();
    // Together with the frame before the pause this stays just short of 4.5 s; the later 0.2 s
    // crosses it, although the game is still paused.
    seconds(4.4);
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_FALSE(drivingOn());
    EXPECT_TRUE(rig->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(arrows->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
}

TEST_F(CutSceneTest, RigSwitchedOnAgainDoesNotHandOverAgain) {
    start();
    SetDrivingControls(false);
    placeRig(true);
    seconds(5.0);
    ASSERT_TRUE(drivingOn());
    // The results of the first hand-over are undone by hand, so a second one would be visible
    // within the 6 s that follow.
    SetDrivingControls(false);
    arrows->setActive(false);
    rig->setActive(true);
    seconds(6.0);
    EXPECT_FALSE(drivingOn());
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
}

TEST_F(CutSceneTest, RigSwitchedOffEarlyStopsTheHandOver) {
    start();
    SetDrivingControls(false);
    placeRig(true);
    seconds(2.0);
    rig->setActive(false);
    // Brings the total to 6 s, beyond the 4.5 s mark, so a wait that survived the switch-off would
    // have fired.
    seconds(4.0);
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_FALSE(drivingOn());
}

}  // namespace
}  // namespace objects_testing

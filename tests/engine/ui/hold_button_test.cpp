/*
 * Presses and releases a hold button and checks the pair of calls it makes. The fixture binds one
 * operation to the down side and another to the up side, with one argument for both; pointerDown
 * starts a hold, pointerUp ends it, and held tells which state it is in. Tests then disturb that
 * cycle by disabling, hiding or destroying things in the middle, and finally drive it by operation
 * name through pressBoundButton.
 */
#include "engine/ui/ui.h"
#include "support/status_assertions.h"
#include "tests/engine/ui/receiver.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using testing::Receiver;
using testing::UiTest;

class HoldButtonTest : public UiTest {
protected:
    HoldButtonTest() {
        GameObject& controller = engine.createObject("Controller");
        receiver = &controller.addComponent<Receiver>();
        canvas = &engine.createObject("Canvas");
        pedal = &engine.createObject("Gas", canvas).addComponent<HoldButton>();
        // Select takes the shared argument and records "Select gas"; Pause takes none, so the up
        // side records plain "Pause".
        pedal->bind(&controller, "Receiver", "Select", "Pause", "gas");
    }

    Receiver* receiver = nullptr;
    GameObject* canvas = nullptr;
    HoldButton* pedal = nullptr;
};

TEST_F(HoldButtonTest, DownAndUpCallTheirOperationsOncePerHold) {
    EXPECT_TRUE(pedal->pointerDown());
    EXPECT_TRUE(pedal->held());
    EXPECT_FALSE(pedal->pointerDown()) << "a second down while held is no new press";
    EXPECT_TRUE(pedal->pointerUp());
    EXPECT_FALSE(pedal->held());
    EXPECT_FALSE(pedal->pointerUp()) << "nothing left to let go";
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Pause"}));
}

// An empty down operation still starts a hold, and the empty log shows that it is not treated as
// an error.
TEST_F(HoldButtonTest, AnEmptySideCallsNothing) {
    pedal->bind(&receiver->gameObject(), "Receiver", "", "Select", "wheel");
    EXPECT_TRUE(pedal->pointerDown());
    EXPECT_TRUE(pedal->pointerUp());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select wheel"});
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(HoldButtonTest, OnlyAHoldableButtonTakesAPress) {
    pedal->setInteractable(false);
    EXPECT_FALSE(pedal->pointerDown());
    pedal->setInteractable(true);
    pedal->gameObject().setActive(false);
    EXPECT_FALSE(pedal->pointerDown());
    EXPECT_FALSE(pedal->held());
    EXPECT_TRUE(receiver->calls.empty());
}

// The release must not ask whether the button is interactable, or the target would stay without
// its up call.
TEST_F(HoldButtonTest, LettingGoWorksEvenAfterItStoppedBeingHoldable) {
    ASSERT_TRUE(pedal->pointerDown());
    pedal->setInteractable(false);
    EXPECT_TRUE(pedal->pointerUp());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Pause"}));
}

TEST_F(HoldButtonTest, HidingAHeldButtonLetsItGo) {
    ASSERT_TRUE(pedal->pointerDown());
    // Deactivating the parent ends the hold within this call: no pointerUp and no frame step
    // follow, yet the up operation has run.
    canvas->setActive(false);
    EXPECT_FALSE(pedal->held());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Pause"}));
}

TEST_F(HoldButtonTest, HidingAfterTheTargetIsGoneLetsGoWithoutAnError) {
    ASSERT_TRUE(pedal->pointerDown());
    engine.destroy(receiver->gameObject());
    // After this step receiver points at freed memory, so the checks below use the log and the
    // pedal alone.
    engine.step(1.0 / 60);
    canvas->setActive(false);
    EXPECT_FALSE(pedal->held());
    EXPECT_FALSE(logged({"Error"}));
}

TEST_F(HoldButtonTest, AnErrorInTheOperationIsLoggedAndTheHoldStillTaken) {
    pedal->bind(&receiver->gameObject(), "Receiver", "Broken", "Pause");
    // pointerDown reports the hold, not the outcome of the operation, so it returns true here
    // although Broken raises.
    EXPECT_TRUE(pedal->pointerDown());
    EXPECT_TRUE(pedal->held());
    EXPECT_TRUE(logged({"Error in HoldButton", "/Canvas/Gas", "Receiver.Broken"}));
}

TEST_F(HoldButtonTest, PressByNameHoldsDownOrLetsGo) {
    // Both sides share the argument.
    EXPECT_TRUE(testsupport::failedWith(pressBoundButton(engine, "Receiver", "Pause"),
                                        "no button is bound to Receiver.Pause"));
    // Pressing Pause by name means the up side, which needs a running hold first.
    EXPECT_TRUE(testsupport::failedWith(
        pressBoundButton(engine, "Receiver", "Pause", std::string("gas")),
        "no button bound to Receiver.Pause \"gas\" can be pressed or let go (/Canvas/Gas not held)"));
    EXPECT_TRUE(testsupport::succeeded(pressBoundButton(engine, "Receiver", "Select", std::string("gas"))));
    EXPECT_TRUE(pedal->held());
    EXPECT_TRUE(testsupport::failedWith(
        pressBoundButton(engine, "Receiver", "Select", std::string("gas")),
        "no button bound to Receiver.Select \"gas\" can be pressed or let go (/Canvas/Gas already held)"));
    EXPECT_TRUE(testsupport::succeeded(pressBoundButton(engine, "Receiver", "Pause", std::string("gas"))));
    EXPECT_FALSE(pedal->held());
    // Two entries remain from the whole sequence, so the refused presses called nothing.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Select gas", "Pause"}));

    EXPECT_TRUE(testsupport::failedWith(pressBoundButton(engine, "Receiver", "Select", std::string("brake")),
                                        "no button is bound to Receiver.Select \"brake\""));
    pedal->gameObject().setActive(false);
    EXPECT_TRUE(testsupport::failedWith(
        pressBoundButton(engine, "Receiver", "Select", std::string("gas")),
        "no button bound to Receiver.Select \"gas\" can be pressed or let go (/Canvas/Gas inactive)"));
}

TEST_F(HoldButtonTest, AClickButtonBoundToTheSameOperationIsPressedFirst) {
    // Tap is created after the pedal, so the choice does not follow creation order; the single
    // recorded call shows that the pedal is not pressed as well.
    Button& tap = engine.createObject("Tap", canvas).addComponent<Button>();
    tap.bind(&receiver->gameObject(), "Receiver", "Select", "gas");
    EXPECT_TRUE(testsupport::succeeded(pressBoundButton(engine, "Receiver", "Select", std::string("gas"))));
    EXPECT_FALSE(pedal->held());
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Select gas"});
}

}  // namespace
}  // namespace eng

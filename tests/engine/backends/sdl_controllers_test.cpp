// Game controllers through SDL's game-controller API, driven by SDL's virtual joystick: a
// controller plugged in is opened, its buttons and axes reach the InputSystem and the
// actions bound to them, and pulling it lets go of everything it held.

#include "engine/backends/sdl_controllers.h"
#include "engine/core/core.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class SdlControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        const Status started = controllers.init();
        ASSERT_TRUE(started.ok()) << started.error();
        engine.addSystem(input);
        InputActions::clearForTests();
        InputActions::declare("Gas", {{KeyCode::UpArrow}, PadControl::axisPositive(PadAxis::RightTrigger)});
        InputActions::declare("Horn", {{KeyCode::H}, PadControl::button(PadButton::A)});
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        controllers.shutdown();
        SDL_Quit();
        InputActions::clearForTests();
    }

    /// Plugs in a virtual controller with the common layout.
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // A resting trigger sends its lowest raw value (SDL maps the raw range onto 0..1).
        for (int axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            SDL_JoystickSetVirtualAxis(joystick, axis, SDL_JOYSTICK_AXIS_MIN);
        pump();
    }
    /// SDL's events into the controllers, then the next frame.
    void pump() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers.processEvent(e, input.get());
        engine.step(1.0 / 60);
    }

    Engine engine;
    std::shared_ptr<InputSystem> input = std::make_shared<InputSystem>();
    SdlControllers controllers;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlControllersTest, APluggedInControllerIsOpenedUnderItsGuid) {
    plugIn();
    const auto open = controllers.connected();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.begin()->first, SdlControllers::guidOf(joystick));
    EXPECT_EQ(open.begin()->first.size(), 32u);
}

TEST_F(SdlControllersTest, ButtonsAndAxesReachTheInputAndTheActionsBoundToThem) {
    plugIn();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    pump();
    EXPECT_TRUE(Input::getPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::actionDown("Horn"));
    EXPECT_NEAR(Input::padAxis(PadAxis::RightTrigger), 1.0f, 1e-3f);
    EXPECT_NEAR(Input::padAxis(PadAxis::LeftX), -1.0f, 1e-3f);
    EXPECT_NEAR(Input::action("Gas"), 1.0f, 1e-3f);
    EXPECT_EQ(input->activePad(), SdlControllers::guidOf(joystick));

    pump();  // held, not pressed again
    EXPECT_TRUE(Input::getPadButton(PadButton::A));
    EXPECT_FALSE(Input::actionDown("Horn"));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    // A tenth of the way down: inside the dead zone.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -26214);
    pump();
    EXPECT_FALSE(Input::getPadButton(PadButton::A));
    EXPECT_EQ(Input::action("Gas"), 0.0f);
}

TEST_F(SdlControllersTest, PullingAControllerLetsGoOfWhatItHeld) {
    plugIn();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    ASSERT_GT(Input::action("Gas"), 0.9f);

    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    pump();
    EXPECT_TRUE(controllers.connected().empty());
    EXPECT_EQ(Input::action("Gas"), 0.0f);
    EXPECT_FALSE(Input::getPadButton(PadButton::A));

    plugIn();  // and back again
    EXPECT_EQ(controllers.connected().size(), 1u);
}

}  // namespace
}  // namespace eng

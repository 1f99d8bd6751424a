/*
 * Feeds hand-built SDL events to forwardToInput and checks what reaches the InputSystem and the
 * WindowEvents. The two outputs differ in timing: key and pointer state shows up only after
 * beginFrame(), while window requests can be read as soon as the call returns. The fixture keeps
 * one InputSystem and one WindowEvents per test, so several events can build up over successive
 * frames.
 */
#include "engine/backends/sdl_input.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The input goes in as a pointer because forwardToInput also accepts nullptr, which the window
    // request test relies on.
    void send(const SDL_Event& e) { forwardToInput(e, &input, out); }
    InputSystem input;
    WindowEvents out;
};

TEST_F(SdlInputTest, KeysReachTheNextFrameUnderTheirKeyCodes) {
    send(keyEvent(SDL_KEYDOWN, SDLK_UP));
    send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(input.key(KeyCode::UpArrow));  // not before the frame samples them
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(KeyCode::UpArrow));
    EXPECT_TRUE(input.keyDown(KeyCode::Escape));

    // A repeat must keep the key held without counting as a new press: key() stays true while
    // keyDown() is false.
    send(keyEvent(SDL_KEYDOWN, SDLK_UP, 1));  // the key repeating while held
    send(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    input.beginFrame();
    EXPECT_TRUE(input.key(KeyCode::UpArrow));
    EXPECT_FALSE(input.keyDown(KeyCode::UpArrow));
    EXPECT_TRUE(input.keyUp(KeyCode::Escape));
}

// F1 maps to KeyCode::None, so there is no code to ask for and anyKey() is used to show that
// nothing was registered.
TEST_F(SdlInputTest, KeysWithoutACodeAreDropped) {
    send(keyEvent(SDL_KEYDOWN, SDLK_F1));
    input.beginFrame();
    EXPECT_FALSE(input.anyKey());
}

TEST_F(SdlInputTest, LeftMouseButtonIsThePointer) {
    // The right button is sent before any left press, so a true pointer() here could come from
    // nothing else.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6));
    input.beginFrame();
    EXPECT_FALSE(input.pointer());

    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(640, 360));

    // Move and release arrive within one frame. That frame must report the release and already
    // stand at the new position, 700, 400.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 700;
    move.motion.y = 400;
    send(move);
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, 400));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointer());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(700, 400));
}

TEST_F(SdlInputTest, LosingFocusReleasesEveryHeldKey) {
    send(keyEvent(SDL_KEYDOWN, SDLK_w));
    input.beginFrame();
    ASSERT_TRUE(input.key(KeyCode::W));
    // No SDL_KEYUP is sent: losing focus alone ends the hold, and it shows as an ordinary release
    // through keyUp().
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.beginFrame();
    EXPECT_FALSE(input.key(KeyCode::W));
    EXPECT_TRUE(input.keyUp(KeyCode::W));
}

TEST_F(SdlInputTest, WindowRequestsAreReported) {
    EXPECT_FALSE(out.closeRequested);
    send(keyEvent(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(out.screenshotKey);

    WindowEvents closing;
    // Each event gets its own WindowEvents, so a flag set by one cannot satisfy the check on the
    // other.
    forwardToInput(windowEvent(SDL_WINDOWEVENT_CLOSE), nullptr, closing);
    EXPECT_TRUE(closing.closeRequested);
    WindowEvents quitting;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    forwardToInput(quit, nullptr, quitting);
    EXPECT_TRUE(quitting.closeRequested);
}

// F11 and Alt+Enter ask for full screen; Alt+Enter is then no Return for the game, a plain
// Return still is, and a held key's repeats ask nothing again.
TEST_F(SdlInputTest, FullScreenKeysAreReportedNotPassedOn) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool fullScreen;
        // Whether the next frame must see KeyCode::Return pressed.
        bool returnForTheGame;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, 0, true, false},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, 0, true, false},
        {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, 0, true, false},
        {"Enter", SDLK_RETURN, KMOD_NONE, 0, false, true},
        {"F11 repeating", SDLK_F11, KMOD_NONE, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects per row keep a held key or a raised flag from leaking into the next one.
        InputSystem keys;
        WindowEvents asked;
        SDL_Event e = keyEvent(SDL_KEYDOWN, c.key, c.repeat);
        e.key.keysym.mod = c.mod;
        forwardToInput(e, &keys, asked);
        keys.beginFrame();
        EXPECT_EQ(asked.fullScreenKey, c.fullScreen);
        EXPECT_EQ(keys.keyDown(KeyCode::Return), c.returnForTheGame);
    }
}

}  // namespace
}  // namespace eng

#include "engine/backends/sdl_input.h"

#include "engine/input/input.h"

namespace eng {

void forwardToInput(const SDL_Event& event, InputSystem* inputOrNull, WindowEvents& out) {
    // Without an input system the events still answer the window's own questions.
    InputSystem unused;
    InputSystem& input = inputOrNull ? *inputOrNull : unused;
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) out.screenshotKey = true;
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_F11 ||
                 (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
                out.fullScreenKey = true;
                break;  // Alt+Enter toggles full screen; it is not a Return for the game
            }
            if (int code = keyCodeFromSdl(event.key.keysym.sym); code != KeyCode::None)
                input.queueKeyDown(code);
            break;
        case SDL_KEYUP:
            if (int code = keyCodeFromSdl(event.key.keysym.sym); code != KeyCode::None)
                input.queueKeyUp(code);
            break;
        case SDL_MOUSEMOTION:
            input.queuePointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.queuePointerDown(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.queuePointerUp(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us: let go of them all.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.queueReleaseAll();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.closeRequested = true;
            break;
        case SDL_QUIT: out.closeRequested = true; break;
        default: break;
    }
}

}  // namespace eng

// SDL key codes to the engine's KeyCode numbering. Printable keys are their ASCII code in
// both (SDL gives letters lower case), so only the named keys need a table.

#include "engine/backends/backends.h"
#include "engine/input/input.h"

#include <SDL_keycode.h>

namespace eng {

int keyCodeFromSdl(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    if (sdlKey >= 'A' && sdlKey <= 'Z') return sdlKey - 'A' + 'a';
    if (sdlKey >= KeyCode::Space && sdlKey < KeyCode::Delete) return sdlKey;
    return KeyCode::None;
}

}  // namespace eng

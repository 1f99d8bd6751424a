/*
 * Checks keyCodeFromSdl, which turns an SDL keycode into the number the engine uses for that key,
 * with one run of a single test body per table row.
 */
#include "engine/backends/backends.h"
#include "engine/input/input.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

struct KeyCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and hold only letters and digits.
    const char* name;
    SDL_Keycode sdl;
    // An int, so that rows can give a KeyCode constant, a character such as 'h' (104) or a plain
    // number such as 27.
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SdlKeyMapping : public ::testing::TestWithParam<KeyCase> {};

// Several SDL keys may share one engine key: SDLK_ESCAPE and SDLK_AC_BACK both give 27, and 'H'
// folds to 'h'. A key without a code must give KeyCode::None.
TEST_P(SdlKeyMapping, MapsToTheEngineKeyCode) {
    EXPECT_EQ(keyCodeFromSdl(GetParam().sdl), GetParam().expected);
}

// The keys the game reads (arrows and WASD drive, space brakes, H horn, Escape is the back
// key), the named keys, and keys the game has no code for.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMapping,
    ::testing::Values(
        KeyCase{"Up", SDLK_UP, 273}, KeyCase{"Down", SDLK_DOWN, 274}, KeyCase{"Right", SDLK_RIGHT, 275},
        KeyCase{"Left", SDLK_LEFT, 276}, KeyCase{"W", SDLK_w, KeyCode::W}, KeyCase{"A", SDLK_a, KeyCode::A},
        KeyCase{"S", SDLK_s, KeyCode::S}, KeyCase{"D", SDLK_d, KeyCode::D}, KeyCase{"Space", SDLK_SPACE, 32},
        KeyCase{"H", SDLK_h, 'h'}, KeyCase{"Escape", SDLK_ESCAPE, 27}, KeyCase{"PhoneBack", SDLK_AC_BACK, 27},
        KeyCase{"Return", SDLK_RETURN, KeyCode::Return},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, KeyCode::Return},
        KeyCase{"Backspace", SDLK_BACKSPACE, KeyCode::Backspace}, KeyCase{"Tab", SDLK_TAB, KeyCode::Tab},
        KeyCase{"Delete", SDLK_DELETE, KeyCode::Delete}, KeyCase{"Digit", SDLK_7, '7'},
        KeyCase{"Comma", SDLK_COMMA, ','}, KeyCase{"LeftShift", SDLK_LSHIFT, KeyCode::LeftShift},
        KeyCase{"RightShift", SDLK_RSHIFT, KeyCode::RightShift},
        KeyCase{"LeftControl", SDLK_LCTRL, KeyCode::LeftControl},
        KeyCase{"RightControl", SDLK_RCTRL, KeyCode::RightControl},
        KeyCase{"LeftAlt", SDLK_LALT, KeyCode::LeftAlt}, KeyCase{"RightAlt", SDLK_RALT, KeyCode::RightAlt},
        KeyCase{"UpperCaseLetter", 'H', 'h'}, KeyCase{"F1", SDLK_F1, KeyCode::None},
        KeyCase{"F12", SDLK_F12, KeyCode::None}, KeyCase{"Unknown", SDLK_UNKNOWN, KeyCode::None},
        KeyCase{"NonAscii", 0xE9, KeyCode::None}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace eng

/*
 * Turns key codes and controller controls into display text, with no state beyond constant name
 * tables. Both functions return a readable string for input they have no name for, so callers can
 * print the result unchecked. Keys go through a switch, then character ranges, then a numbered
 * fallback; controls go through tables indexed by button or axis number.
 */
#include "game/frontend/control_names.h"

#include <fmt/format.h>

#include <array>

using eng::KeyCode;
using eng::PadControl;

// Named keys are settled first, so the character ranges below need not care about codes such as
// Space or Delete.
std::string keyDisplayName(int code) {
    switch (code) {
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Return: return "Return";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Space: return "Space";
        case KeyCode::Delete: return "Delete";
        case KeyCode::UpArrow: return "Up arrow";
        case KeyCode::DownArrow: return "Down arrow";
        case KeyCode::RightArrow: return "Right arrow";
        case KeyCode::LeftArrow: return "Left arrow";
        case KeyCode::RightShift: return "Right Shift";
        case KeyCode::LeftShift: return "Left Shift";
        case KeyCode::RightControl: return "Right Ctrl";
        case KeyCode::LeftControl: return "Left Ctrl";
        case KeyCode::RightAlt: return "Right Alt";
        case KeyCode::LeftAlt: return "Left Alt";
        default: break;
    }
    // Letter codes are the lowercase characters and are shown as capitals: 'w' is 119, and 119 -
    // 97 + 65 = 87, which is 'W'. This test has to come before the general character range, which
    // would return the letter in lower case.
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
    // Both ends are excluded, as Space and Delete have names above. The digit '5' comes out as
    // "5".
    if (code > KeyCode::Space && code < KeyCode::Delete) return std::string(1, static_cast<char>(code));
    return fmt::format("Key {}", code);
}

std::string padDisplayName(const PadControl& control) {
    // The position in the list is the button's index, so the order must follow the engine's button
    // numbering. If the count grew without a name being added here, the last entries would be null
    // pointers, which must not be turned into a std::string.
    static const std::array<const char*, eng::kPadButtonCount> buttons = {"A",
                                                                          "B",
                                                                          "X",
                                                                          "Y",
                                                                          "Back",
                                                                          "Guide",
                                                                          "Start",
                                                                          "Left stick press",
                                                                          "Right stick press",
                                                                          "Left shoulder",
                                                                          "Right shoulder",
                                                                          "D-pad up",
                                                                          "D-pad down",
                                                                          "D-pad left",
                                                                          "D-pad right"};
    // Each axis by its two directions: negative, positive.
    static const std::array<std::array<const char*, 2>, eng::kPadAxisCount> axes = {{
        {"Left stick left", "Left stick right"},
        {"Left stick up", "Left stick down"},
        {"Right stick left", "Right stick right"},
        {"Right stick up", "Right stick down"},
        {"Left trigger (back)", "Left trigger"},
        {"Right trigger (back)", "Right trigger"},
    }};
    const bool positive = control.kind == PadControl::Kind::AxisPositive;
    switch (control.kind) {
        case PadControl::Kind::None: return "none";
        case PadControl::Kind::Button:
            // The index is checked before the lookup, so a control with an index outside the table
            // reads "none" instead of reading past the array.
            return control.index >= 0 && control.index < eng::kPadButtonCount ? buttons[control.index]
                                                                              : "none";
        case PadControl::Kind::AxisPositive:
        case PadControl::Kind::AxisNegative:
            // Index 0 with AxisNegative picks element 0 of the first pair, "Left stick left";
            // AxisPositive picks element 1, "Left stick right".
            return control.index >= 0 && control.index < eng::kPadAxisCount
                       ? axes[control.index][positive ? 1 : 0]
                       : "none";
    }
    return "none";
}

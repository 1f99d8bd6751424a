#pragma once
// The names the player reads for keys and controller controls, on the Controls page and in
// its status line: "W", "Up arrow", "Escape"; "A", "Start", "D-pad up", "Left stick left".

#include "engine/input/input.h"

#include <string>

/// "W", "Up arrow", "Escape"; "Key 300" for a code without a name.
std::string keyDisplayName(int code);
/// "A", "Start", "D-pad up", "Left stick left", "Right trigger"; "none" for no control.
std::string padDisplayName(const eng::PadControl& control);

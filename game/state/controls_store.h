#pragma once
// The player's controls kept across runs: the bindings that differ from the defaults, for
// the keyboard and per controller GUID, in the input_bindings table of the preferences
// file (engine/prefs/input_bindings_table.h).

#include "engine/core/result.h"

#include <filesystem>
#include <string>

/// The device name of the keyboard's rows; controllers use their GUID.
inline constexpr const char* kKeyboardDevice = "keyboard";

/// Applies the stored bindings to InputActions. A table that cannot be read, or a row that
/// makes no sense, gives the default controls and one warning line naming the file; rows of
/// actions the game no longer has are skipped.
void loadControls(const std::filesystem::path& prefsFile);
/// Stores the current bindings in one transaction; what went wrong on failure.
[[nodiscard]] eng::Status saveControls(const std::filesystem::path& prefsFile);

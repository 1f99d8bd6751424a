#pragma once
// The player's input bindings in a table of their own in the preferences file, beside the
// game's keys: input_bindings(device, action, binding), all text. Read whole when the game
// starts and written whole in one committed transaction, so a crash leaves the old set or
// the new one, never half of each. Table input_bindings_checksum holds a CRC-32 over the
// rows, written in the same transaction, so that a changed byte in a row is reported as
// damage instead of quietly rebinding a control.

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct InputBindingRow {
    std::string device;   ///< "keyboard", or a controller's GUID
    std::string action;   ///< "Gas", "Pause" ...
    std::string binding;  ///< keys as decimal codes ("273 119"), or a controller control ("A", "LeftX-")
    friend bool operator==(const InputBindingRow&, const InputBindingRow&) = default;
};

/// The rows stored in `file`; none when the file or the table does not exist yet. Fails,
/// saying why, when the table cannot be read or its rows do not match their checksum. Rows
/// saved before the table had a checksum are taken as they are, and their checksum is
/// added to the file.
[[nodiscard]] Result<std::vector<InputBindingRow>> readInputBindings(const std::filesystem::path& file);
/// Replaces every stored row by `rows` in one transaction, creating the table if needed.
/// `file` must be a store the PreferencesStore has opened: a missing file is not created
/// (a file with only this table would not be a preferences store). Fails, saying what went
/// wrong, with nothing changed.
[[nodiscard]] Status writeInputBindings(const std::filesystem::path& file,
                                        const std::vector<InputBindingRow>& rows);

}  // namespace eng

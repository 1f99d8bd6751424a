#pragma once
// The player's input bindings in a table of their own in the preferences file, beside the
// game's keys: input_bindings(device, action, binding), all text. Read whole when the game
// starts and written whole in one committed transaction, so a crash leaves the old set or
// the new one, never half of each.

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

struct InputBindingsRead {
    std::vector<InputBindingRow> rows;
    std::string error;  ///< why the table could not be read; "" when it could (or is absent)
};

/// The rows stored in `file`; none when the file or the table does not exist yet.
InputBindingsRead readInputBindings(const std::filesystem::path& file);
/// Replaces every stored row by `rows` in one transaction, creating the table if needed.
/// `file` must be a store the PreferencesStore has opened: a missing file is not created
/// (a file with only this table would not be a preferences store). Returns "" or what went
/// wrong (nothing is changed then).
std::string writeInputBindings(const std::filesystem::path& file, const std::vector<InputBindingRow>& rows);

}  // namespace eng

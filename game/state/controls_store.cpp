/*
 * Moves rebound controls between InputActions and rows of device, action and binding text. Saving
 * writes rows only for rebindings; loading starts from the defaults and lays the rows over them.
 * keysText and parseKeys must agree on the key format, because a mismatch makes loading drop every
 * stored binding.
 */
#include "game/state/controls_store.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/input_bindings_table.h"

#include <charconv>

namespace {

using eng::InputActions;

std::string keysText(const std::vector<int>& keys) {
    std::string text;
    for (int k : keys) text += (text.empty() ? "" : " ") + std::to_string(k);
    return text;
}

/// Key codes from "273 119", exactly as `keysText` writes them: positive decimal numbers
/// without leading zeros, one space between two; none for anything else (a tab, a second
/// space, a sign), which only damage makes.
std::optional<std::vector<int>> parseKeys(const std::string& text) {
    std::vector<int> keys;
    // Empty text is a valid list of no keys, which is what keysText writes for one; it differs
    // from nullopt, which means damage.
    if (text.empty()) return keys;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        const char* word = at;
        while (at != end && *at >= '0' && *at <= '9') ++at;
        if (at == word || *word == '0') return std::nullopt;
        int code = 0;
        const auto [stop, ec] = std::from_chars(word, at, code);
        // A number too large for int ends here as damage instead of wrapping.
        if (ec != std::errc() || stop != at) return std::nullopt;
        keys.push_back(code);
        if (at == end) return keys;
        // Steps over the space and rejects a trailing one. For "273 119", 273 is stored, the space
        // skipped, and 119 then stops at the end.
        if (*at != ' ' || ++at == end) return std::nullopt;
    }
}

}  // namespace

void loadControls(const std::filesystem::path& prefsFile) {
    const auto read = eng::readInputBindings(prefsFile);
    // Also called partway through the rows, so the reset discards bindings already applied from
    // earlier ones.
    auto damaged = [&](const std::string& why) {
        InputActions::resetToDefaults();
        eng::logWarning("{}: the input bindings are damaged ({}); using the default controls",
                        prefsFile.string(), why);
    };
    if (!read) return damaged(read.error());
    // Without this, an action that has no row would keep whatever binding it had before the load.
    InputActions::resetToDefaults();
    for (const eng::InputBindingRow& row : *read) {
        // Checked before parsing, so an unreadable binding of an undeclared action does not count
        // as damage.
        if (!InputActions::declared(row.action)) continue;
        if (row.device == kKeyboardDevice) {
            const auto keys = parseKeys(row.binding);
            if (!keys) return damaged(fmt::format("keys '{}' for {}", row.binding, row.action));
            InputActions::bindKeys(row.action, *keys);
        } else {
            const auto control = eng::PadControl::parse(row.binding);
            if (!control || row.device.empty())
                return damaged(fmt::format("control '{}' for {}", row.binding, row.action));
            InputActions::bindPad(row.action, row.device, *control);
        }
    }
}

eng::Status saveControls(const std::filesystem::path& prefsFile) {
    std::vector<eng::InputBindingRow> rows;
    for (const std::string& action : InputActions::actions()) {
        // Actions still on their default keys give no keyboard row.
        if (const auto keys = InputActions::reboundKeys(action))
            rows.push_back({kKeyboardDevice, action, keysText(*keys)});
        for (const auto& [guid, control] : InputActions::reboundPads(action))
            rows.push_back({guid, action, control.name()});
    }
    return eng::writeInputBindings(prefsFile, rows);
}

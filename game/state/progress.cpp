#include "game/state/progress.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace Progress {

std::optional<std::string> keyForMode(int mode) {
    if (mode == kOutdoorMode) return PrefKeys::Levels;
    if (mode == kIndoorMode) return PrefKeys::Levels1;
    return std::nullopt;
}

int storedProgress(int mode) {
    const auto key = keyForMode(mode);
    return key ? eng::Prefs::getInt(*key) : 0;
}

bool applyUnlockRule(int mode, int levelNo) {
    const auto key = keyForMode(mode);
    if (!key) return false;
    const int p = eng::Prefs::getInt(*key);
    // The stored value never goes above the ceiling: a level past 9 started directly (the
    // command line, a script) opens the ladder up to 10, not the buttons 11 to 15. This
    // also keeps the successor of any level number from overflowing.
    const int next = levelNo >= kCeiling ? kCeiling : levelNo + 1;
    if (p < next && p <= kCeiling - 1) {
        eng::Prefs::setInt(*key, next);
        return true;
    }
    return false;
}

}  // namespace Progress

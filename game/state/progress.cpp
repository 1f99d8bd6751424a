#include "game/state/progress.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

#include <climits>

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
    // levelNo is a hand-over value that the command line can set to anything: a level
    // number whose successor is not representable unlocks nothing rather than wrapping.
    if (levelNo == INT_MAX) return false;
    const int next = levelNo + 1;
    if (p < next && p <= kCeiling - 1) {
        eng::Prefs::setInt(*key, next);
        return true;
    }
    return false;
}

}  // namespace Progress

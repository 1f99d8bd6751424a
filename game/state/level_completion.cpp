/*
 * Groups the coin reward and the progress update in one preferences transaction, opened before the
 * first write and held until the function returns.
 */
#include "game/state/level_completion.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/coins.h"
#include "game/state/progress.h"

namespace LevelCompletion {

void record(int mode, int levelNo) {
    const eng::PrefsTransaction completion;
    Coins::addLevelReward();
    if (mode == Progress::kOutdoorMode || mode == Progress::kIndoorMode) {
        eng::log("Mode {}", mode);
        Progress::applyUnlockRule(mode, levelNo);
    }
}

}  // namespace LevelCompletion

#pragma once
// What a completed level writes to the preferences store: the coin rule's reward and the
// unlock rule's progress, as one commit, so that a crash keeps both or neither.

namespace LevelCompletion {

/// Adds 1500 to "Coin"; then, for mode 1 or 2, logs "Mode " and the mode number and
/// applies the unlock rule to the mode's progress key. Any other mode writes no progress.
void record(int mode, int levelNo);

}  // namespace LevelCompletion

#pragma once
// Level progress per mode and the unlock rule applied when a level is completed.

#include <optional>
#include <string>

namespace Progress {

/// The mode numbers: 1 "Outdoor", 2 "Indoor".
inline constexpr int kOutdoorMode = 1;
inline constexpr int kIndoorMode = 2;
/// Progress is never raised once it has reached this value (playing in order ends at 10).
inline constexpr int kCeiling = 10;

/// The progress key of a mode ("levels" for 1, "levels1" for 2); none for any other mode.
std::optional<std::string> keyForMode(int mode);

/// The stored progress of a mode; 0 for a mode without a key.
int storedProgress(int mode);

/// Unlock rule, on completing level `levelNo` of `mode`: with p the stored progress of the
/// mode and n = the smaller of levelNo + 1 and 10, store n if p < n and p <= 9; otherwise
/// leave it. So the stored progress never exceeds 10, even for a level above 10 started
/// directly. A mode without a progress key writes nothing. Returns true when a value was
/// stored.
bool applyUnlockRule(int mode, int levelNo);

}  // namespace Progress

#pragma once
// Keys of the preferences store that the game reads and writes. Keys are case-sensitive;
// a key that was never written reads 0. No other key is used by the game's own code.

namespace PrefKeys {

/// The coin balance, 0 and up.
inline constexpr const char* Coin = "Coin";
/// Ownership of the trucks at showroom positions 2, 3 and 4: exactly 1 means owned.
inline constexpr const char* Truck1 = "Truck1";
inline constexpr const char* Truck2 = "Truck2";
inline constexpr const char* Truck3 = "Truck3";
/// The driving input last chosen: 0 on-screen arrow buttons, 1 steering wheel.
inline constexpr const char* Control = "control";
/// Progress of mode 1 ("Outdoor"): the highest level number that may be started (0 and 1
/// both mean level 1 only).
inline constexpr const char* Levels = "levels";
/// Progress of mode 2 ("Indoor"), same meaning.
inline constexpr const char* Levels1 = "levels1";
/// Non-zero: ads are switched off for good.
inline constexpr const char* RemoveAds = "RemoveAds";
/// Scratch value of the level analytics events.
inline constexpr const char* Level = "level";

}  // namespace PrefKeys

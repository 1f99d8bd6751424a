#pragma once
// The checksum a store file keeps over its rows, so that damage that still leaves a
// well-formed database (a flipped byte inside a key or a value) is noticed when the file
// is read instead of changing the player's values silently.

#include <cstdint>
#include <map>
#include <string>

namespace eng::prefs_detail {

/// CRC-32 over every row in key order: each key's length, its bytes and its value, so that
/// moving a byte from one field to the next changes the sum as well.
std::uint32_t prefsChecksum(const std::map<std::string, int>& values);

}  // namespace eng::prefs_detail

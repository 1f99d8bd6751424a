#pragma once
// The checksum a store file keeps over its rows, so that damage that still leaves a
// well-formed database (a flipped byte inside a key or a value) is noticed when the file
// is read instead of changing the player's values silently.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng::prefs_detail {

/// CRC-32 over every row in key order: each key's length, its bytes and its value, so that
/// moving a byte from one field to the next changes the sum as well.
std::uint32_t prefsChecksum(const std::map<std::string, int>& values);

/// CRC-32 over rows of texts (the input bindings: device, action, binding), each text as
/// its length and its bytes, rows sorted first so that the order they are read in does not
/// matter.
std::uint32_t textRowsChecksum(std::vector<std::array<std::string, 3>> rows);

}  // namespace eng::prefs_detail

/*
 * Folds rows into one running zlib CRC-32, passing the sum from call to call. The byte sequence is
 * part of the store format: changing it makes readContents reject existing layout 2 files as
 * damaged.
 */
#include "engine/prefs/prefs_checksum.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace eng::prefs_detail {

namespace {

// Little-endian, so the sum does not depend on the machine that wrote the file.
std::array<Bytef, 4> littleEndian(std::uint32_t value) {
    // 258 gives the bytes 2, 1, 0, 0; a value of -1, cast to unsigned by the caller, gives four
    // bytes of 255.
    return {static_cast<Bytef>(value), static_cast<Bytef>(value >> 8), static_cast<Bytef>(value >> 16),
            static_cast<Bytef>(value >> 24)};
}

uLong addBytes(uLong crc, const void* data, std::size_t size) {
    // crc32_z takes a size_t length, so keys of any size go in whole.
    return crc32_z(crc, static_cast<const Bytef*>(data), size);
}

}  // namespace

// The map iterates in key order, so insertion order has no effect; an empty map gives 0.
std::uint32_t prefsChecksum(const std::map<std::string, int>& values) {
    uLong crc = crc32_z(0L, Z_NULL, 0);
    for (const auto& [key, value] : values) {
        const auto length = littleEndian(static_cast<std::uint32_t>(key.size()));
        crc = addBytes(crc, length.data(), length.size());
        crc = addBytes(crc, key.data(), key.size());
        const auto number = littleEndian(static_cast<std::uint32_t>(value));
        crc = addBytes(crc, number.data(), number.size());
    }
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t textRowsChecksum(std::vector<std::array<std::string, 3>> rows) {
    // Sorts the by-value copy, so the caller's rows keep their order.
    std::sort(rows.begin(), rows.end());
    uLong crc = crc32_z(0L, Z_NULL, 0);
    for (const auto& row : rows)
        for (const std::string& text : row) {
            // Without the length, "ab","c" and "a","bc" would feed the same bytes.
            const auto length = littleEndian(static_cast<std::uint32_t>(text.size()));
            crc = addBytes(crc, length.data(), length.size());
            crc = addBytes(crc, text.data(), text.size());
        }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace eng::prefs_detail

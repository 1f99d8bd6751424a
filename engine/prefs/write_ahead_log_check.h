#pragma once
// Checks a store's write-ahead log the way SQLite reads it when the store opens after a
// crash, before SQLite does. SQLite plays the log's frames into the file up to the first
// frame that does not match its checksum and silently drops the rest, so one damaged byte
// in the log would bring back older progress without a word. Finding that first is what
// lets the store say so.
//
// The format is SQLite's documented WAL format: a 32-byte header (magic, version, page
// size, checkpoint number, two salts, a checksum of the header), then frames of a 24-byte
// header (page number, database size on commit frames, the salts, a running checksum) and
// one page each.

#include <filesystem>
#include <optional>
#include <string>

namespace eng::prefs_detail {

/// Why SQLite would drop whole frames of the log `wal` that it should have played: its
/// header or one of its frames is damaged. Nothing for a missing or empty log, a sound
/// one, a last frame cut short (a write the process did not finish: never committed), and
/// frames left over from before the log was restarted (older salts).
std::optional<std::string> writeAheadLogDamage(const std::filesystem::path& wal);

}  // namespace eng::prefs_detail

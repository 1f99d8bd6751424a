#pragma once
// The preferences store file: opening and checking it, creating its tables, reading every
// value once, and saving changed values in one committed transaction per save.
//
// Layout 2: table prefs(key TEXT PRIMARY KEY, value INTEGER in 32-bit range), STRICT and
// WITHOUT ROWID, and table prefs_checksum holding one CRC-32 over all rows, rewritten in
// the transaction of every save; the header's application id marks the file as ours and
// its user version is the layout version. Layout 1 (no checksum) is read and upgraded.
// WAL journal with synchronous=FULL, so a committed write survives the process being
// killed (and a power cut) the moment it returns. New files are made complete under a
// temporary name and renamed into place, so an empty store file is always damage.

#include "engine/prefs/sqlite_connection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng::prefs_detail {

/// Why a store file could not be opened, which decides what is done with it.
enum class PrefsFault {
    Damaged,      ///< not a store, malformed, or of the wrong shape: move aside, start anew
    Unreadable,   ///< exists but cannot be read: move aside, start anew
    NotWritable,  ///< readable but cannot be written: leave it, run in memory
    Newer,        ///< written by a newer layout: leave it, run in memory
    Unavailable,  ///< anything else (locked, I/O error, out of memory): leave it, run in memory
};

class PrefsOpenError : public std::runtime_error {
public:
    PrefsOpenError(PrefsFault fault, const std::string& reason) : std::runtime_error(reason), fault_(fault) {}
    PrefsFault fault() const { return fault_; }

private:
    PrefsFault fault_;
};

class PrefsDatabase {
public:
    /// Opens `file` for reading and writing, creating it when missing, and reads its values.
    /// Throws PrefsOpenError; never changes a file it cannot make sense of. An empty file,
    /// a failed integrity check and rows that do not match their checksum are damage.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, int busyTimeoutMs);
    /// Reads the values of `file` without writing anything (not even WAL index files in
    /// a directory that cannot be written). Throws PrefsOpenError.
    static std::map<std::string, int> readValues(const std::filesystem::path& file);

    /// True if `file` is at least one SQLite page long and starts with SQLite's header:
    /// the least a store file is. Reads the header only; never opens the file in SQLite.
    static bool looksLikeDatabase(const std::filesystem::path& file);

    /// Before `file` is moved aside: copies its write-ahead log into the file itself, so
    /// that the file alone holds every committed value whatever happens to the log during
    /// the move. False if the file could not be opened or the log not wholly copied.
    static bool checkpointForMove(const std::filesystem::path& file);

    /// The values as they were read at open.
    const std::map<std::string, int>& initialValues() const { return initial_; }
    /// Saves every row in one committed transaction; nothing is saved if it throws
    /// SqliteError.
    void save(const std::vector<std::pair<std::string, int>>& rows);

private:
    PrefsDatabase(std::unique_ptr<SqliteConnection> connection, std::map<std::string, int> values);

    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement upsert_;  // statements are finalized before the connection closes
    SqliteStatement storeChecksum_;
    std::map<std::string, int> initial_;
    std::map<std::string, int> stored_;  // what the file holds: the checksum is taken over it
};

}  // namespace eng::prefs_detail

#pragma once
// The preferences store file: opening and checking it, creating its table, reading every
// value once, and saving changed values in one committed transaction per write.
//
// Layout: table prefs(key TEXT PRIMARY KEY, value INTEGER in 32-bit range), STRICT and
// WITHOUT ROWID; the header's application id marks the file as ours and its user version
// is the layout version. WAL journal with synchronous=FULL, so a committed write survives
// the process being killed (and a power cut) the moment it returns.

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
    Damaged,     ///< not a store, malformed, or of the wrong shape: move aside, start anew
    Unreadable,  ///< exists but cannot be read: move aside, start anew
    NotWritable, ///< readable but cannot be written: leave it, run in memory
    Newer,       ///< written by a newer layout: leave it, run in memory
    Unavailable, ///< anything else (locked, I/O error, out of memory): leave it, run in memory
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
    /// Opens `file` for reading and writing, creating it when missing or empty, and reads
    /// its values. Throws PrefsOpenError; never changes a file it cannot make sense of.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, int busyTimeoutMs);
    /// Reads the values of `file` without writing anything (not even WAL index files in
    /// a directory that cannot be written). Throws PrefsOpenError.
    static std::map<std::string, int> readValues(const std::filesystem::path& file);

    /// The values as they were read at open.
    const std::map<std::string, int>& initialValues() const { return initial_; }
    /// Saves every row in one committed transaction; nothing is saved if it throws
    /// SqliteError.
    void save(const std::vector<std::pair<std::string, int>>& rows);

private:
    PrefsDatabase(std::unique_ptr<SqliteConnection> connection, std::map<std::string, int> values);

    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement upsert_; // finalized before the connection closes
    std::map<std::string, int> initial_;
};

} // namespace eng::prefs_detail

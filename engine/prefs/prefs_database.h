#pragma once
// The preferences store file: opening and checking it, creating its tables, reading every
// value once, and saving changed values in one committed transaction per save.
//
// Layout 2: table prefs(key TEXT PRIMARY KEY, value INTEGER in 32-bit range), STRICT and
// WITHOUT ROWID, and table prefs_checksum holding one CRC-32 over all rows, rewritten in
// the transaction of every save; the header's application id marks the file as ours and
// its user version is the layout version. Layout 1 (no checksum) is read and upgraded.
// WAL journal with synchronous=FULL, so a committed write survives the process being
// killed (and a power cut) the moment it returns; after each save the log is copied into
// the file and emptied, so the checksummed file holds the progress by itself. New files are made complete
// under a temporary name and renamed into place, so an empty store file is always damage.

#include "engine/prefs/sqlite_connection.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

/// How copying a store's log into its file before a move went.
enum class CheckpointResult {
    Done,       ///< the file alone holds every committed value
    NotAStore,  ///< SQLite cannot make sense of the file: it is moved as it is, log and all
    Failed,     ///< the log may hold values the file does not (a full disk, an I/O error)
};

class PrefsDatabase {
public:
    /// Opens `file` for reading and writing, creating it when missing, and reads its values.
    /// Throws PrefsOpenError; never changes a file it cannot make sense of. An empty file,
    /// a failed integrity check and rows that do not match their checksum are damage. If
    /// the file's write-ahead log is damaged, so that opening drops committed changes from
    /// it, `onLogDamage` is called with why before anything is dropped; the store then opens
    /// with what the file and the sound part of the log hold.
    static std::unique_ptr<PrefsDatabase>
    open(const std::filesystem::path& file, int busyTimeoutMs,
         const std::function<void(const std::string&)>& onLogDamage = {});
    /// Reads the values of `file` without writing anything (not even WAL index files in
    /// a directory that cannot be written). Throws PrefsOpenError.
    static std::map<std::string, int> readValues(const std::filesystem::path& file);

    /// True if `file` is at least one SQLite page long and starts with SQLite's header:
    /// the least a store file is. Reads the header only; never opens the file in SQLite.
    static bool looksLikeDatabase(const std::filesystem::path& file);

    /// Before `file` is moved aside: copies its write-ahead log into the file itself, so
    /// that the file alone holds every committed value whatever happens to the log during
    /// the move. False if the file could not be opened or the log not wholly copied.
    static CheckpointResult checkpointForMove(const std::filesystem::path& file);

    /// The write-ahead log of `file`.
    static std::filesystem::path logOf(const std::filesystem::path& file);
    /// Why opening `file` would drop committed changes from its damaged write-ahead log;
    /// nothing when the log is sound or missing.
    static std::optional<std::string> logDamage(const std::filesystem::path& file);

    /// The values as they were read at open.
    const std::map<std::string, int>& initialValues() const { return initial_; }
    /// Saves every row in one committed transaction, then copies it from the log into the
    /// file; nothing is saved if it throws SqliteError.
    void save(const std::vector<std::pair<std::string, int>>& rows);
    /// Copies the log into the file and empties the log. False if that could not be
    /// finished (the log then still holds what it held).
    bool checkpoint();

private:
    PrefsDatabase(std::unique_ptr<SqliteConnection> connection, std::map<std::string, int> values,
                  int busyTimeoutMs);
    std::map<std::string, int> tableRows();

    int busyTimeoutMs_;
    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement upsert_;  // statements are finalized before the connection closes
    SqliteStatement storeChecksum_;
    SqliteStatement readRows_;
    std::map<std::string, int> initial_;
};

}  // namespace eng::prefs_detail

#include "engine/prefs/prefs_database.h"

#include "engine/prefs/prefs_checksum.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/write_ahead_log_check.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace eng::prefs_detail {

namespace {

// "TRKP": marks a SQLite file as a preferences store of this game.
constexpr std::int64_t kApplicationId = 0x54524B50;
// Layout 1 had no checksum; such a file is upgraded when it is opened for writing.
constexpr std::int64_t kChecksumlessLayout = 1;
constexpr std::int64_t kLayoutVersion = 2;

// Run inside a transaction, followed by storing the checksum of the rows.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs_checksum("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  crc INTEGER NOT NULL"
    ") STRICT;"
    "PRAGMA application_id = 1414679376;"  // kApplicationId
    "PRAGMA user_version = 2;";            // kLayoutVersion
static_assert(kApplicationId == 1414679376 && kLayoutVersion == 2);

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kStoreChecksum = "INSERT OR REPLACE INTO prefs_checksum(id, crc) VALUES(1, ?1)";
constexpr const char* kReadRows = "SELECT key, value FROM prefs";

struct Contents {
    bool blank = false;  // a database without tables: nothing stored yet
    std::int64_t version = 0;
    std::map<std::string, int> values;
};

[[noreturn]] void damaged(const std::string& reason) { throw PrefsOpenError(PrefsFault::Damaged, reason); }

void checkShape(SqliteConnection& db) {
    struct Column {
        const char* name;
        const char* type;
        std::int64_t primaryKey;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    auto columns = db.prepare("SELECT name, upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::size_t count = 0;
    bool matches = true;
    while (columns.step()) {
        if (count < std::size(kExpected)) {
            const Column& expected = kExpected[count];
            matches = matches && columns.columnText(0) == expected.name &&
                      columns.columnText(1) == expected.type && columns.columnInt(2) == expected.primaryKey;
        }
        ++count;
    }
    if (count == 0) damaged("it has no table \"prefs\"");
    if (!matches || count != std::size(kExpected)) damaged("its table \"prefs\" has the wrong columns");
}

// The stored checksum must match the rows read; a file of the checksum-less layout has none.
void checkChecksum(SqliteConnection& db, const Contents& contents) {
    if (contents.version == kChecksumlessLayout) return;
    if (db.queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs_checksum'") ==
        0)
        damaged("its checksum table is missing");
    auto stored = db.prepare("SELECT crc FROM prefs_checksum WHERE id = 1");
    if (!stored.step() || stored.columnType(0) != SQLITE_INTEGER) damaged("its checksum is missing");
    if (stored.columnInt(0) != static_cast<std::int64_t>(prefsChecksum(contents.values)))
        damaged("its stored values do not match their checksum");
}

void storeChecksum(SqliteConnection& db, const std::map<std::string, int>& values) {
    auto statement = db.prepare(kStoreChecksum);
    statement.bindInt(1, prefsChecksum(values));
    statement.step();
}

// Makes the tables and the checksum of `values` in one transaction.
void createTables(SqliteConnection& db, const std::map<std::string, int>& values) {
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec(kCreateTables);
        storeChecksum(db, values);
        db.exec("COMMIT");
    } catch (const SqliteError&) {
        if (sqlite3_get_autocommit(db.get()) == 0)
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Checks that the file is a sound store of a layout this code knows, and reads it all.
// A file that SQLite cannot parse throws SqliteError (SQLITE_NOTADB, SQLITE_CORRUPT).
Contents readContents(SqliteConnection& db) {
    Contents contents;
    const std::int64_t tables = db.queryInt("SELECT count(*) FROM sqlite_schema");
    const std::int64_t applicationId = db.queryInt("PRAGMA application_id");
    const std::int64_t version = db.queryInt("PRAGMA user_version");
    if (tables == 0 && applicationId == 0 && version == 0) {
        contents.blank = true;
        return contents;
    }
    if (applicationId != kApplicationId)
        damaged(fmt::format("it is not a preferences store (application id {})", applicationId));
    if (version > kLayoutVersion)
        throw PrefsOpenError(
            PrefsFault::Newer,
            fmt::format("it was written by a newer version of the game (layout {})", version));
    if (version != kLayoutVersion && version != kChecksumlessLayout)
        damaged(fmt::format("unknown layout version {}", version));
    contents.version = version;

    const std::string integrity = db.queryText("PRAGMA quick_check");
    if (integrity != "ok") damaged(fmt::format("integrity check failed: {}", integrity));
    checkShape(db);

    auto rows = db.prepare("SELECT key, value FROM prefs");
    while (rows.step()) {
        const std::int64_t value = rows.columnInt(1);
        if (rows.columnType(0) != SQLITE_TEXT || rows.columnType(1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            damaged("its table \"prefs\" holds an entry that is not a text key with a 32-bit integer");
        contents.values[rows.columnText(0)] = static_cast<int>(value);
    }
    checkChecksum(db, contents);
    return contents;
}

bool canAccess(const std::filesystem::path& file, int mode) {
    return faccessat(AT_FDCWD, file.c_str(), mode, AT_EACCESS) == 0;
}

// Permission problems are told apart before SQLite sees the file: SQLite would open an
// unwritable file read-only without a word, and report an unreadable one only vaguely.
void checkAccess(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_regular_file(status))
        throw PrefsOpenError(PrefsFault::Unreadable, "it is not a regular file");
    if (!canAccess(file, R_OK)) throw PrefsOpenError(PrefsFault::Unreadable, std::strerror(errno));
    if (!canAccess(file, W_OK))
        throw PrefsOpenError(PrefsFault::NotWritable,
                             fmt::format("it is read-only: {}", std::strerror(errno)));
}

// A store file is never empty: new ones are made whole under another name and then renamed
// into place. An empty one is what a file system leaves of a file whose data was lost.
// Anything else that is not a whole SQLite page starting with SQLite's header is not a
// store either; SQLite itself would take a file shorter than its header for a new empty
// database and write over it.
void checkLooksLikeStore(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return;
    if (size == 0) damaged("the file is empty");
    if (!PrefsDatabase::looksLikeDatabase(file))
        damaged(fmt::format("the file is not a database ({} byte{} without the database header)", size,
                            size == 1 ? "" : "s"));
}

// Makes a new store file with its tables under a temporary name and renames it into place,
// so that a crash during creation leaves either no store or a complete empty one.
void createStoreFile(const std::filesystem::path& file) {
    const std::filesystem::path temporary(file.native() + ".new");
    // What a crash during an earlier creation left there never held any value.
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    std::filesystem::remove(std::filesystem::path(temporary.native() + "-journal"), ec);
    {
        SqliteConnection db(temporary.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec("PRAGMA synchronous = FULL");
        createTables(db, {});
    }
    if (!renameNoReplace(temporary, file)) {
        const int error = errno;
        std::filesystem::remove(temporary, ec);
        // Someone made the file meanwhile: open that one.
        if (error != EEXIST) throw SqliteError(SQLITE_CANTOPEN, std::strerror(error));
    }
    syncDirectory(file.parent_path());
}

PrefsOpenError classify(const SqliteError& error, const std::filesystem::path& file) {
    switch (error.primary()) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return {PrefsFault::Damaged, error.what()};
        case SQLITE_READONLY: return {PrefsFault::NotWritable, error.what()};
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            if (std::filesystem::exists(file) && !canAccess(file, R_OK))
                return {PrefsFault::Unreadable, error.what()};
            return {PrefsFault::Unavailable, error.what()};
        default: return {PrefsFault::Unavailable, error.what()};
    }
}

// An "immutable" URI reads a file without creating its WAL index, which is what works in
// a directory that cannot be written.
std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::unique_ptr<SqliteConnection> connection, std::map<std::string, int> values,
                             int busyTimeoutMs)
    : busyTimeoutMs_(busyTimeoutMs), connection_(std::move(connection)), upsert_(connection_->get(), kUpsert),
      storeChecksum_(connection_->get(), kStoreChecksum), readRows_(connection_->get(), kReadRows),
      initial_(std::move(values)) {}

std::filesystem::path PrefsDatabase::logOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.native() + "-wal");
}

std::optional<std::string> PrefsDatabase::logDamage(const std::filesystem::path& file) {
    return writeAheadLogDamage(logOf(file));
}

std::unique_ptr<PrefsDatabase>
PrefsDatabase::open(const std::filesystem::path& file, int busyTimeoutMs,
                    const std::function<void(const std::string&)>& onLogDamage) {
    checkAccess(file);
    checkLooksLikeStore(file);
    // Told before SQLite opens the file: opening plays what it can of the log into the file
    // and drops the rest for good.
    if (auto damage = logDamage(file); damage && onLogDamage) onLogDamage(*damage);
    try {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) createStoreFile(file);
        auto db = std::make_unique<SqliteConnection>(file.string(), SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db->get(), busyTimeoutMs);
        Contents contents = readContents(*db);
        if (sqlite3_db_readonly(db->get(), "main") == 1)
            throw PrefsOpenError(PrefsFault::NotWritable, "it can only be opened read-only");
        // Where WAL is not supported (some network file systems) SQLite keeps its rollback
        // journal, which with synchronous=FULL is just as durable, only slower.
        db->queryText("PRAGMA journal_mode = WAL");
        db->exec("PRAGMA synchronous = FULL");
        // A database without tables (made by hand) gets them; an older layout its checksum.
        if (contents.blank || contents.version == kChecksumlessLayout) createTables(*db, contents.values);
        auto opened = std::unique_ptr<PrefsDatabase>(
            new PrefsDatabase(std::move(db), std::move(contents.values), busyTimeoutMs));
        // What a crash left in the log is in the checksummed file from now on.
        opened->checkpoint();
        return opened;
    } catch (const SqliteError& error) {
        throw classify(error, file);
    }
}

bool PrefsDatabase::looksLikeDatabase(const std::filesystem::path& file) {
    // SQLite's smallest page is 512 bytes, and the first one starts with this header.
    static constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero byte
    constexpr std::size_t kSmallestPage = 512;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) < kSmallestPage ||
        ec)
        return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char start[sizeof kHeader] = {};
    const ssize_t got = ::read(fd, start, sizeof start);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof start) && std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

namespace {
// TRUNCATE copies every committed page of the log into the main file, syncs it and
// empties the log; it reports busy=1 if a reader kept it from finishing.
bool checkpointTruncating(SqliteConnection& db) {
    auto result = db.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    return result.step() && result.columnInt(0) == 0;
}
}  // namespace

CheckpointResult PrefsDatabase::checkpointForMove(const std::filesystem::path& file) {
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READWRITE);
        return checkpointTruncating(db) ? CheckpointResult::Done : CheckpointResult::Failed;
    } catch (const SqliteError& error) {
        // A file SQLite cannot make sense of is moved as it is, log and all.
        if (error.primary() == SQLITE_NOTADB || error.primary() == SQLITE_CORRUPT)
            return CheckpointResult::NotAStore;
        return CheckpointResult::Failed;
    }
}

bool PrefsDatabase::checkpoint() {
    // Without waiting: a reader that keeps the log from being emptied now (only ever another
    // process reading the file behind the game) must not hold up the game; the save is safe
    // in the log, and the next checkpoint copies it.
    sqlite3_busy_timeout(connection_->get(), 0);
    bool done = false;
    try {
        done = checkpointTruncating(*connection_);
    } catch (const SqliteError&) {
        done = false;
    }
    sqlite3_busy_timeout(connection_->get(), busyTimeoutMs_);
    return done;
}

std::map<std::string, int> PrefsDatabase::readValues(const std::filesystem::path& file) {
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READONLY);
        return readContents(db).values;
    } catch (const std::exception&) {
        // A WAL file cannot be opened read-only where its index cannot be made; try
        // reading the main file alone.
    }
    try {
        SqliteConnection db(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        return readContents(db).values;
    } catch (const SqliteError& error) {
        throw classify(error, file);
    }
}

std::map<std::string, int> PrefsDatabase::tableRows() {
    std::map<std::string, int> rows;
    while (readRows_.step()) rows[readRows_.columnText(0)] = static_cast<int>(readRows_.columnInt(1));
    readRows_.reset();
    return rows;
}

void PrefsDatabase::save(const std::vector<std::pair<std::string, int>>& rows) {
    connection_->exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : rows) {
            upsert_.bindText(1, key);
            upsert_.bindInt(2, value);
            upsert_.step();
            upsert_.reset();
        }
        // Over what the table holds once the rows are in, not over what this store read:
        // the two differ if anything else wrote the file meanwhile, and a checksum of the
        // wrong rows would have the next start throw the whole store away.
        storeChecksum_.bindInt(1, prefsChecksum(tableRows()));
        storeChecksum_.step();
        storeChecksum_.reset();
        connection_->exec("COMMIT");
    } catch (const SqliteError&) {
        upsert_.reset();
        storeChecksum_.reset();
        readRows_.reset();
        if (sqlite3_get_autocommit(connection_->get()) == 0)
            sqlite3_exec(connection_->get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The main file, under its checksum, then holds the save by itself, and the log stays
    // one save long: damage to the log can cost at most the save a crash caught in it
    // (and is reported), and a log that once grew past a file-size limit is emptied.
    // A checkpoint that fails leaves the save in the log, where it is safe; the next one
    // copies it.
    checkpoint();
}

}  // namespace eng::prefs_detail

/*
 * Keeps events and user properties in two SQLite tables, either in a file or in memory. Both ways
 * of opening run the same schema, so the read and write methods need not know which kind they work
 * on. Each write is a single statement outside any explicit transaction, so SQLite commits it by
 * itself. Errors while opening the file lead to the in-memory store, whereas errors in later reads
 * and writes reach the caller as exceptions.
 */
#include "platform/analytics/analytics_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <system_error>

namespace AnalyticsSdk {

namespace {

// `IF NOT EXISTS` lets this run on each opening without touching earlier data. The primary key on
// the property name is what the upsert in `setUserProperty` relies on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " recorded_at TEXT NOT NULL DEFAULT (datetime('now')),"
    " name TEXT NOT NULL, parameter TEXT NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties (name TEXT PRIMARY KEY, value TEXT NOT NULL);";

// SQLite reads the file lazily, so a file that is not a database fails at the statements here
// rather than in the constructor; both throw, and `open` catches both.
std::unique_ptr<SQLite::Database> openDatabase(const std::string& filename) {
    auto db = std::make_unique<SQLite::Database>(filename, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec("PRAGMA journal_mode=WAL;");
    db->exec("PRAGMA synchronous=FULL;");
    db->exec(kSchema);
    return db;
}

}  // namespace

std::string StoredEvent::text() const { return fmt::format("{} {}={}", name, parameter, value); }

struct AnalyticsStore::Impl {
    std::unique_ptr<SQLite::Database> db;
};

AnalyticsStore::AnalyticsStore(std::unique_ptr<Impl> impl, std::filesystem::path file, std::string message)
    : impl_(std::move(impl)), file_(std::move(file)), message_(std::move(message)) {}

// Defined here because destroying `impl_` needs the complete `Impl`, which the header only
// declares.
AnalyticsStore::~AnalyticsStore() = default;

std::unique_ptr<AnalyticsStore> AnalyticsStore::open(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    std::error_code ec;
    // An error is not examined here: if the directory is still missing, opening the file below
    // throws and the fallback takes over.
    std::filesystem::create_directories(dir, ec);
    try {
        auto impl = std::make_unique<Impl>();
        impl->db = openDatabase(file.string());
        return std::unique_ptr<AnalyticsStore>(new AnalyticsStore(std::move(impl), file, ""));
    } catch (const std::exception& e) {
        auto store = openInMemory();
        store->message_ = fmt::format("analytics store {} cannot be used ({}); this run's events are kept in "
                                      "memory only and the file is left as it is",
                                      file.string(), e.what());
        return store;
    }
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    impl->db->exec(kSchema);
    return std::unique_ptr<AnalyticsStore>(new AnalyticsStore(std::move(impl), {}, ""));
}

void AnalyticsStore::addEvent(const std::string& name, const std::string& parameter,
                              const std::string& value) {
    // Bind positions count from 1, while the result columns read in `events` count from 0. The id
    // and time come from the table's defaults.
    SQLite::Statement insert(*impl_->db, "INSERT INTO events (name, parameter, value) VALUES (?, ?, ?)");
    insert.bind(1, name);
    insert.bind(2, parameter);
    insert.bind(3, value);
    insert.exec();
}

// Keeps one row per name: setting "level" to "3" and then to "4" leaves a single row holding "4".
void AnalyticsStore::setUserProperty(const std::string& name, const std::string& value) {
    SQLite::Statement upsert(*impl_->db, "INSERT INTO user_properties (name, value) VALUES (?, ?) "
                                         "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    upsert.bind(1, name);
    upsert.bind(2, value);
    upsert.exec();
}

std::vector<StoredEvent> AnalyticsStore::events() const {
    std::vector<StoredEvent> out;
    SQLite::Statement query(*impl_->db,
                            "SELECT id, recorded_at, name, parameter, value FROM events ORDER BY id");
    while (query.executeStep()) {
        // The column numbers follow the SELECT list, and the values fill `StoredEvent` in member
        // order, so all three must change together.
        out.push_back({query.getColumn(0).getInt64(), query.getColumn(1).getString(),
                       query.getColumn(2).getString(), query.getColumn(3).getString(),
                       query.getColumn(4).getString()});
    }
    return out;
}

std::vector<UserProperty> AnalyticsStore::userProperties() const {
    std::vector<UserProperty> out;
    SQLite::Statement query(*impl_->db, "SELECT name, value FROM user_properties ORDER BY name");
    while (query.executeStep())
        out.push_back({query.getColumn(0).getString(), query.getColumn(1).getString()});
    return out;
}

}  // namespace AnalyticsSdk

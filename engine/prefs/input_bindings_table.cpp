#include "engine/prefs/input_bindings_table.h"

#include "engine/prefs/prefs_checksum.h"
#include "engine/prefs/sqlite_connection.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

namespace eng {

using prefs_detail::SqliteConnection;
using prefs_detail::SqliteError;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS input_bindings("
    "device TEXT NOT NULL, action TEXT NOT NULL, binding TEXT NOT NULL, PRIMARY KEY(device, action)"
    ") STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS input_bindings_checksum("
    "id INTEGER PRIMARY KEY CHECK (id = 1), crc INTEGER NOT NULL"
    ") STRICT;";
constexpr const char* kStoreChecksum =
    "INSERT OR REPLACE INTO input_bindings_checksum(id, crc) VALUES(1, ?1)";

std::int64_t checksumOf(const std::vector<InputBindingRow>& rows) {
    std::vector<std::array<std::string, 3>> texts;
    texts.reserve(rows.size());
    for (const InputBindingRow& r : rows) texts.push_back({r.device, r.action, r.binding});
    return prefs_detail::textRowsChecksum(std::move(texts));
}

bool hasTable(SqliteConnection& db, const char* name) {
    auto found = db.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    found.bindText(1, name);
    return found.step() && found.columnInt(0) != 0;
}

// Starts the one write transaction of a save: waits a while for another writer, and syncs
// each commit to the disk.
void beginWrite(SqliteConnection& db) {
    db.exec("PRAGMA busy_timeout = 2000;");
    db.exec("PRAGMA synchronous = FULL;");
    db.exec("BEGIN IMMEDIATE;");
}

// A store written before the bindings had a checksum: the checksum of the rows as they are
// is added, so that a change to them is noticed from now on. Best effort: where the file
// cannot be written now, the rows are still used and the next save adds it.
void addMissingChecksum(const std::filesystem::path& file, const std::vector<InputBindingRow>& rows) {
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READWRITE);
        beginWrite(db);
        try {
            // Another process may have saved meanwhile: only a table still without a
            // checksum gets one, and only for the rows read here.
            if (!hasTable(db, "input_bindings_checksum")) {
                db.exec(kCreate);
                auto store = db.prepare(kStoreChecksum);
                store.bindInt(1, checksumOf(rows));
                store.step();
            }
            db.exec("COMMIT;");
        } catch (...) {
            db.exec("ROLLBACK;");
            throw;
        }
    } catch (const SqliteError&) {}
}

}  // namespace

Result<std::vector<InputBindingRow>> readInputBindings(const std::filesystem::path& file) {
    std::vector<InputBindingRow> out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    bool checksumMissing = false;
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READONLY);
        if (!hasTable(db, "input_bindings")) return out;
        auto rows = db.prepare("SELECT device, action, binding FROM input_bindings ORDER BY device, action");
        while (rows.step()) {
            for (int c = 0; c < 3; ++c)
                if (rows.columnType(c) != SQLITE_TEXT) return fail("a row that is not three texts");
            out.push_back({rows.columnText(0), rows.columnText(1), rows.columnText(2)});
        }
        if (hasTable(db, "input_bindings_checksum")) {
            auto stored = db.prepare("SELECT crc FROM input_bindings_checksum WHERE id = 1");
            if (!stored.step() || stored.columnType(0) != SQLITE_INTEGER)
                return fail("their checksum is missing");
            if (stored.columnInt(0) != checksumOf(out)) return fail("the rows do not match their checksum");
        } else {
            checksumMissing = true;
        }
    } catch (const SqliteError& e) {
        return fail(e.what());
    }
    if (checksumMissing) addMissingChecksum(file, out);
    return out;
}

Status writeInputBindings(const std::filesystem::path& file, const std::vector<InputBindingRow>& rows) {
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READWRITE);
        beginWrite(db);
        try {
            db.exec(kCreate);
            db.exec("DELETE FROM input_bindings;");
            auto checksum = db.prepare(kStoreChecksum);
            checksum.bindInt(1, checksumOf(rows));
            checksum.step();
            auto insert = db.prepare("INSERT INTO input_bindings(device, action, binding) VALUES (?, ?, ?)");
            for (const InputBindingRow& r : rows) {
                insert.bindText(1, r.device);
                insert.bindText(2, r.action);
                insert.bindText(3, r.binding);
                insert.step();
                insert.reset();
            }
            db.exec("COMMIT;");
        } catch (...) {
            db.exec("ROLLBACK;");
            throw;
        }
        // As after each save of the game's keys: the file, under its checksums, then holds
        // the bindings by itself. Best effort and without waiting; the commit is safe in the
        // log meanwhile, and the next save copies it.
        sqlite3_busy_timeout(db.get(), 0);
        sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    } catch (const SqliteError& e) {
        return fail(fmt::format("{}: cannot save the input bindings: {}", file.string(), e.what()));
    }
    return ok();
}

}  // namespace eng

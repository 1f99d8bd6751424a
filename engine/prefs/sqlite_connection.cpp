/*
 * Wraps a SQLite connection and its prepared statements so that destructors release the handles
 * and error codes become SqliteError. A statement is bound, stepped until it returns false, and
 * reset before its next run; the one-shot queries build a temporary statement and read its first
 * row. Statements borrow the connection's raw handle, so they must be destroyed before it.
 */
#include "engine/prefs/sqlite_connection.h"

#include <limits>
#include <utility>

namespace eng::prefs_detail {

void checkSqlite(sqlite3* db, int rc) {
    if (rc == SQLITE_OK) return;
    // The connection's message is more precise than the generic one for the code, but
    // only when it describes this very error.
    const char* message =
        db != nullptr && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc, message);
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    // If this throws, the destructor does not run, but SQLite leaves stmt_ null on failure, so
    // there is nothing to finalize.
    checkSqlite(db_, sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left with a null statement, which sqlite3_finalize ignores, so the handle is
// finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

void SqliteStatement::bindText(int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SqliteError(SQLITE_TOOBIG, "key too long");
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may go away before step().
    checkSqlite(
        db_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
    checkSqlite(db_, sqlite3_bind_int64(stmt_, index, value));
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Leave the statement reusable after a failed run (a busy write is retried later).
    sqlite3_reset(stmt_);
    checkSqlite(db_, rc);
    return false;
}

void SqliteStatement::reset() {
    // The return value only repeats the error of the last step(), which has already been thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // Asked after the text call, which may convert the value to UTF-8 and so change its length.
    const int bytes = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

SqliteConnection::SqliteConnection(const std::string& filename, int flags) {
    const int rc = sqlite3_open_v2(filename.c_str(), &db_, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 hands back a connection even on failure; it must be closed.
        SqliteError error(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // The message belongs to the connection, so `error` has to copy it before this close.
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc, message);
    }
}

std::string SqliteConnection::queryText(const char* sql) {
    SqliteStatement statement(db_, sql);
    return statement.step() ? statement.columnText(0) : std::string();
}

std::int64_t SqliteConnection::queryInt(const char* sql) {
    SqliteStatement statement(db_, sql);
    return statement.step() ? statement.columnInt(0) : 0;
}

}  // namespace eng::prefs_detail

#pragma once
// Thin RAII wrappers over SQLite's C API for the preferences store: one connection, its
// prepared statements, and errors as exceptions carrying SQLite's result code. SQL text
// given here is always fixed; values go in through bound parameters only.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace eng::prefs_detail {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    /// Extended result code.
    int code() const { return code_; }
    /// Primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...).
    int primary() const { return code_ & 0xff; }

private:
    int code_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds text by its length, so keys with any bytes (quotes, NUL) go in unchanged.
    void bindText(int index, const std::string& text);
    void bindInt(int index, std::int64_t value);
    /// True while a row is available; false when done. Throws SqliteError.
    bool step();
    /// Ready to run again, with bindings cleared.
    void reset();

    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection {
public:
    /// `flags` are sqlite3_open_v2 flags; SQLITE_OPEN_EXRESCODE is always added.
    SqliteConnection(const std::string& filename, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* get() const { return db_; }
    /// Runs fixed SQL text (one or more statements, no parameters).
    void exec(const char* sql);
    SqliteStatement prepare(const char* sql) { return SqliteStatement(db_, sql); }
    /// First column of the first row of a fixed query (a pragma), as text or integer.
    std::string queryText(const char* sql);
    std::int64_t queryInt(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

/// Throws SqliteError for `rc` unless it is SQLITE_OK, with the connection's message.
void checkSqlite(sqlite3* db, int rc);

}  // namespace eng::prefs_detail

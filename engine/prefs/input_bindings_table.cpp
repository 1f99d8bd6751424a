#include "engine/prefs/input_bindings_table.h"

#include "engine/prefs/sqlite_connection.h"

#include <fmt/format.h>

namespace eng {

using prefs_detail::SqliteConnection;
using prefs_detail::SqliteError;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS input_bindings("
    "device TEXT NOT NULL, action TEXT NOT NULL, binding TEXT NOT NULL, PRIMARY KEY(device, action)"
    ") STRICT, WITHOUT ROWID;";

}  // namespace

Result<std::vector<InputBindingRow>> readInputBindings(const std::filesystem::path& file) {
    std::vector<InputBindingRow> out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READONLY);
        if (db.queryInt(
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'input_bindings'") == 0)
            return out;
        auto rows = db.prepare("SELECT device, action, binding FROM input_bindings ORDER BY device, action");
        while (rows.step()) {
            for (int c = 0; c < 3; ++c)
                if (rows.columnType(c) != SQLITE_TEXT) return fail("a row that is not three texts");
            out.push_back({rows.columnText(0), rows.columnText(1), rows.columnText(2)});
        }
    } catch (const SqliteError& e) {
        return fail(e.what());
    }
    return out;
}

Status writeInputBindings(const std::filesystem::path& file, const std::vector<InputBindingRow>& rows) {
    try {
        SqliteConnection db(file.string(), SQLITE_OPEN_READWRITE);
        db.exec("PRAGMA busy_timeout = 2000;");
        db.exec("PRAGMA synchronous = FULL;");
        db.exec("BEGIN IMMEDIATE;");
        try {
            db.exec(kCreate);
            db.exec("DELETE FROM input_bindings;");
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
    } catch (const SqliteError& e) {
        return fail(fmt::format("{}: cannot save the input bindings: {}", file.string(), e.what()));
    }
    return ok();
}

}  // namespace eng

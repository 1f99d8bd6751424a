// Damage that leaves a well-formed database: a changed byte inside a key or a value passes
// SQLite's own quick check, so the store keeps a checksum over its rows and treats a
// mismatch like any other damage (reported, moved aside intact, a new store started).

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

constexpr const char* kStamp = "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9]";

// Replaces the first `from` in the file's bytes with `to` (of the same length).
void replaceBytes(const fs::path& file, const std::string& from, const std::string& to) {
    std::string bytes = readBytes(file);
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << "bytes to damage not found";
    ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "bytes to damage found twice";
    bytes.replace(at, from.size(), to);
    writeBytes(file, bytes);
}

std::string quickCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result = "cannot run";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

struct SilentDamage {
    const char* name;
    std::function<void(const fs::path& file)> plant;
};

void PrintTo(const SilentDamage& c, std::ostream* os) { *os << c.name; }

const SilentDamage kCases[] = {
    // 1500 is stored as the two bytes 05 DC right after its key.
    {"ValueByte", [](const fs::path& f) { replaceBytes(f, std::string("Coin\x05\xdc", 6), "Coin\x25\xdc"); }},
    {"KeyByte", [](const fs::path& f) { replaceBytes(f, "levels", "level3"); }},
    {"ValueChangedBehindTheStore",
     [](const fs::path& f) { execRaw(f, "UPDATE prefs SET value = 9692 WHERE key = 'Coin';"); }},
    {"RowAddedBehindTheStore",
     [](const fs::path& f) { execRaw(f, "INSERT INTO prefs VALUES('Truck3', 1);"); }},
    {"ChecksumRemoved", [](const fs::path& f) { execRaw(f, "DELETE FROM prefs_checksum;"); }},
};

class PrefsSilentDamage : public ::testing::TestWithParam<SilentDamage> {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite3"; }

    TempDir dir;
    Collected log;
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefsSilentDamage, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(PrefsSilentDamage, IsNoticedReportedAndKeptAside) {
    {
        auto store = PreferencesStore::open(dir.path(), {});
        store->setInt("Coin", 1500);
        store->setInt("levels", 3);
    }
    GetParam().plant(file());
    ASSERT_EQ(quickCheck(file()), "ok") << "the damage must be of the kind SQLite does not notice";
    const std::string damagedBytes = readBytes(file());

    auto store = PreferencesStore::open(dir.path(), log.options());
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->all().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], file().string())) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "checksum")) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "moved aside")) << log.lines[0];
    const auto aside = namesMatching(dir.path(), std::string("prefs.sqlite3.corrupt-") + kStamp);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / aside[0]), damagedBytes);
}

// Damage whose last commit is still in the write-ahead log: a process that changed a value
// behind the store was killed before the log went into the file. Moving the store aside
// copies the log into the file first, so the kept file by itself holds everything that was
// committed, and nothing of the old log is played into the new store.
TEST(PrefsDamageInTheLog, IsKeptWholeInTheFileMovedAside) {
    TempDir dir;
    Collected log;
    const fs::path file = dir.path() / "prefs.sqlite3";
    {
        auto store = PreferencesStore::open(dir.path(), {});
        store->setInt("Coin", 1500);
        store->setInt("levels", 3);
    }
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const char* damage = "UPDATE prefs SET value = 9692 WHERE key = 'Coin';";
        if (sqlite3_exec(db, damage, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer behind the store failed";
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite3-wal"));
    ASSERT_EQ(readRawFileAlone(file).at("Coin"), 1500) << "the change must be in the log alone";

    auto store = PreferencesStore::open(dir.path(), log.options());
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->all().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], "checksum")) << log.lines[0];
    const auto aside = namesMatching(dir.path(), std::string("prefs.sqlite3.corrupt-") + kStamp);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readRawFileAlone(dir.path() / aside[0]), (Values{{"Coin", 9692}, {"levels", 3}}));
}

// Files written before the checksum existed open with their values and get one.
TEST(PrefsChecksumlessLayout, OpensWithItsValuesAndIsGuardedFromThenOn) {
    TempDir dir;
    Collected log;
    const fs::path file = dir.path() / "prefs.sqlite3";
    execRaw(file,
            "PRAGMA application_id = 1414679376; PRAGMA user_version = 1;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('Coin', 6000), ('levels', 4);");
    {
        auto store = PreferencesStore::open(dir.path(), log.options());
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->all(), (Values{{"Coin", 6000}, {"levels", 4}}));
    }
    EXPECT_EQ(PreferencesStore::open(dir.path(), log.options())->getInt("Coin"), 6000);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    execRaw(file, "UPDATE prefs SET value = 60000 WHERE key = 'Coin';");
    EXPECT_TRUE(PreferencesStore::open(dir.path(), log.options())->all().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], "checksum")) << log.lines[0];
}

}  // namespace

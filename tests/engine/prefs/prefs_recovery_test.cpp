// Preferences store under trouble: a fresh start, damaged and unreadable files, places
// that cannot be written, saves that fail. Nothing the player had is ever destroyed, each
// problem is reported once naming the file, and the game always gets a working store.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;

// A file name timestamp, YYYYmmdd-HHMMSS, as a shell pattern.
constexpr const char* kStamp = "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9]";
// The header marks of a store file, as the store writes them.
constexpr const char* kStoreHeader = "PRAGMA application_id = 1414679376; PRAGMA user_version = 1;";

fs::path storeFile(const TempDir& dir) { return dir.path() / "prefs.sqlite3"; }

// The store is closed when this returns, so a caller finds the values in prefs.sqlite3 itself with
// no log beside it. The directory listings in the unwritable-place tests count on that: they
// expect only the store file and its lock file.
void plantStore(const fs::path& dir, const std::map<std::string, int>& values) {
    auto store = PreferencesStore::open(dir, {});
    for (const auto& [key, value] : values) store->setInt(key, value);
}

// A child process saves Coin = 777 and is killed at once, so the write lives only in the
// store's write-ahead log.
void killWriterWithCoinInLog(const fs::path& dir) {
    const pid_t child = fork();
    // A fatal assertion returns only from this helper, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, so that they don't go on without the
    // planted log.
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferencesStore::open(dir, {});
        // The reader has to be there before the save: it holds the file at its state before Coin
        // was written, so the new frames cannot be copied in and the log emptied.
        const LogReader reader(dir / "prefs.sqlite3");
        store->setInt("Coin", 777);
        // SIGKILL runs no destructors. A normal return or exit would close the store, and closing
        // the last connection copies the log into the file and deletes it.
        raise(SIGKILL);
    }
    int status = 0;
    // The child's file locks go away with the process, so the caller may open or overwrite the
    // files only after this wait.
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// ---- fresh start ----

class PrefsFresh : public ::testing::Test {
protected:
    TempDir dir;
    // One log serves each open in a test, so its line count adds up. A count that is still 1 after
    // a second open means that open had nothing to report.
    Collected log;
};

TEST_F(PrefsFresh, MovesOldStoreAsideAndStartsEmpty) {
    const std::map<std::string, int> old = {{"Coin", 9000}, {"levels", 10}};
    plantStore(dir.path(), old);
    {
        // The inner scope closes the new store before its directory is examined and before it is
        // opened again, so Coin = 1500 must come from the file and not from a store still in
        // memory.
        auto store = PreferencesStore::open(dir.path(), log.options(true));
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->all().empty());
        store->setInt("Coin", 1500);
    }
    // The pattern allows nothing between the time stamp and .bak, so it matches the plain name
    // that a first move gets when no other copy is in the way.
    const auto kept = namesMatching(dir.path(), std::string("prefs.sqlite3.") + kStamp + ".bak");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readRaw(dir.path() / kept[0]), old);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], storeFile(dir).string())) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], (dir.path() / kept[0]).string())) << log.lines[0];

    // The new store is the one that opens next time, without a fresh start.
    auto reopened = PreferencesStore::open(dir.path(), log.options());
    EXPECT_EQ(reopened->all(), (std::map<std::string, int>{{"Coin", 1500}}));
    // Still the one line from the fresh start: an ordinary open of the new store reports nothing.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PrefsFresh, KeepsWritesStillInTheWriteAheadLog) {
    // A killed process leaves its last writes in prefs.sqlite3-wal; they must move too.
    ASSERT_NO_FATAL_FAILURE(killWriterWithCoinInLog(dir.path()));
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite3-wal"));

    auto store = PreferencesStore::open(dir.path(), log.options(true));
    EXPECT_TRUE(store->all().empty());
    // The log was copied into the kept file before the move, so the file alone holds it.
    const auto kept = namesMatching(dir.path(), std::string("prefs.sqlite3.") + kStamp + ".bak");
    ASSERT_EQ(kept.size(), 1u);
    // Reading the file alone proves that the value is in the file itself. The normal read after it
    // shows that nothing left beside the kept file changes the result.
    EXPECT_EQ(readRawFileAlone(dir.path() / kept[0]), (std::map<std::string, int>{{"Coin", 777}}));
    EXPECT_EQ(readRaw(dir.path() / kept[0]), (std::map<std::string, int>{{"Coin", 777}}));
}

TEST_F(PrefsFresh, TwoFreshStartsKeepBothOldStores) {
    plantStore(dir.path(), {{"Coin", 1}});
    {
        auto store = PreferencesStore::open(dir.path(), log.options(true));
        store->setInt("Coin", 2);
    }
    // The returned store is dropped at once. Only the move matters here: the first fresh start put
    // Coin = 1 aside, this one puts Coin = 2 aside.
    PreferencesStore::open(dir.path(), log.options(true));
    // Both moves can fall within the same second, and the second name then needs something more
    // than the stamp to differ. The star before .bak lets such a name match too.
    const auto kept = namesMatching(dir.path(), std::string("prefs.sqlite3.") + kStamp + "*.bak");
    ASSERT_EQ(kept.size(), 2u);
    // A multiset makes the check independent of the order of the names, yet keeps duplicates: two
    // copies of the same old store would give {1, 1} and fail.
    std::multiset<int> coins;
    for (const auto& name : kept) coins.insert(readRaw(dir.path() / name).at("Coin"));
    EXPECT_EQ(coins, (std::multiset<int>{1, 2}));
}

TEST_F(PrefsFresh, WithoutOldStoreMovesNothing) {
    auto store = PreferencesStore::open(dir.path(), log.options(true));
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(namesMatching(dir.path(), "*bak*").empty());
}

// ---- damaged files ----

struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Called with the path of a store file that does not exist yet, in an empty directory of its
    // own. It must leave something at that path.
    std::function<void(const fs::path& file)> plant;
    const char* reason;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string garbage(std::size_t size) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Opens the store by its directory, so the path passed in must carry the store's own file name;
// otherwise the resize below would look for a file that was never made.
void plantTruncatedStore(const fs::path& file) {
    {
        // The store must be closed before the cut. Closing brings the log into the file and
        // removes it, so no log is left from which the missing pages could be read.
        auto store = PreferencesStore::open(file.parent_path(), {});
        for (int i = 0; i < 2000; ++i) store->setInt("key number " + std::to_string(i), i);
    }
    // With 2000 rows the file has many pages. Half of it keeps the SQLite header and the first
    // pages, so it still passes for a database and the damage shows only as missing pages.
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The cases run from files that are no database at all to sound SQLite databases with the wrong
// content. HeaderOnly is 15 characters plus 85 zero bytes, exactly the 100 bytes of an SQLite
// header with nothing valid after the opening text. Cases that use kStoreHeader carry the right
// marks, so that they get as far as the check on table, columns or values that they are meant for.
const DamageCase kDamage[] = {
    // New stores are made whole and renamed into place, so an empty file lost its data.
    {"EmptyFile", [](const fs::path& f) { writeBytes(f, ""); }, "empty"},
    // SQLite alone would take a file shorter than its header for a new database and
    // write over it.
    {"OneZeroByte", [](const fs::path& f) { writeBytes(f, std::string(1, '\0')); }, "file is not a database"},
    {"OneByteS", [](const fs::path& f) { writeBytes(f, "S"); }, "file is not a database"},
    {"OneByteFF", [](const fs::path& f) { writeBytes(f, "\xff"); }, "file is not a database"},
    {"OneNewline", [](const fs::path& f) { writeBytes(f, "\n"); }, "file is not a database"},
    {"FewBytes", [](const fs::path& f) { writeBytes(f, "SQLite"); }, "file is not a database"},
    {"HeaderOnly",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3") + std::string(85, '\0')); },
     "file is not a database"},
    {"ShortText", [](const fs::path& f) { writeBytes(f, "Coin=1\n"); }, "file is not a database"},
    {"GarbageBytes", [](const fs::path& f) { writeBytes(f, garbage(8192)); }, "file is not a database"},
    {"TextFile", [](const fs::path& f) { writeBytes(f, "Coin=1500\nlevels=3\n"); }, "file is not a database"},
    {"TruncatedStore", plantTruncatedStore, "malformed"},
    {"ForeignDatabase",
     [](const fs::path& f) {
         // A sound database that sets no application_id, so the mark stays at SQLite's default of
         // 0 and the file belongs to some other program.
         execRaw(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     },
     "not a preferences store"},
    {"WrongColumns",
     [](const fs::path& f) {
         execRaw(f, std::string(kStoreHeader) + "CREATE TABLE prefs(name TEXT, v REAL);");
     },
     "wrong columns"},
    {"ExtraColumn",
     [](const fs::path& f) {
         // Both expected columns are there and right; the third alone makes the table unfit.
         execRaw(f, std::string(kStoreHeader) +
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, note TEXT);");
     },
     "wrong columns"},
    {"MissingTable",
     [](const fs::path& f) { execRaw(f, std::string(kStoreHeader) + "CREATE TABLE other(x);"); },
     "no table \"prefs\""},
    {"TextValue",
     [](const fs::path& f) {
         // An INTEGER column in SQLite still accepts text that doesn't look like a number and
         // stores it as text, so the column type alone does not protect the store from such a
         // value.
         execRaw(f, std::string(kStoreHeader) + "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER); "
                                                "INSERT INTO prefs VALUES('Coin', 'lots');");
     },
     "32-bit integer"},
    {"ValueBeyond32Bits",
     [](const fs::path& f) {
         // SQLite integers have up to 64 bits, so 5000000000 is stored without complaint, but it
         // is beyond 2147483647, the largest value a 32-bit int can hold.
         execRaw(f, std::string(kStoreHeader) + "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER); "
                                                "INSERT INTO prefs VALUES('Coin', 5000000000);");
     },
     "32-bit integer"},
    {"UnknownLayout",
     [](const fs::path& f) {
         // Only application_id is set. user_version keeps its default of 0, which is the version
         // number the expected message names.
         execRaw(
             f,
             "PRAGMA application_id = 1414679376; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);");
     },
     "unknown layout version 0"},
};

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDir dir;
    Collected log;
};

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(PrefsDamage, IsReportedMovedAsideIntactAndReplaced) {
    const fs::path file = storeFile(dir);
    GetParam().plant(file);
    ASSERT_TRUE(fs::exists(file));
    // Taken before the store sees the file, to prove later that the copy moved aside is the same
    // byte for byte and that no repair was tried on it.
    const std::string damagedBytes = readBytes(file);
    {
        auto store = PreferencesStore::open(dir.path(), log.options());
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->all().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        // The same text must reach both the log callback and the list the store keeps itself.
        EXPECT_EQ(store->messages(), log.lines);
        const std::string& message = log.lines[0];
        EXPECT_TRUE(contains(message, file.string())) << message;
        EXPECT_TRUE(contains(message, GetParam().reason)) << message;
        EXPECT_TRUE(contains(message, "moved aside")) << message;
        // Shows that the replacement really takes saves; the reopening at the end reads this value
        // back from disk.
        store->setInt("Coin", 1500);
    }
    // The pattern ends with the stamp, so a companion such as a -wal file would not be counted.
    const auto aside = namesMatching(dir.path(), std::string("prefs.sqlite3.corrupt-") + kStamp);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], (dir.path() / aside[0]).string())) << log.lines[0];
    EXPECT_EQ(readBytes(dir.path() / aside[0]), damagedBytes);

    auto reopened = PreferencesStore::open(dir.path(), log.options());
    EXPECT_EQ(reopened->all(), (std::map<std::string, int>{{"Coin", 1500}}));
    EXPECT_EQ(log.lines.size(), 1u);
}

// A main file that is not a database is moved aside with its log as they are: opened in
// SQLite to copy the log in, an empty or short file would count as a new database and the
// log, possibly holding every value there is, would be deleted.
class PrefsLogBesideNonStore : public ::testing::TestWithParam<std::tuple<std::string, bool>> {
protected:
    TempDir dir;
    Collected log;
};

// Three main files, each with an ordinary open and a fresh start, make six tests. The names use
// the length of the content, as in Main0BytesOpen or Main15BytesFresh, so another content of
// length 0, 1 or 15 would give a duplicate name.
INSTANTIATE_TEST_SUITE_P(Files, PrefsLogBesideNonStore,
                         ::testing::Combine(::testing::Values(std::string(), std::string("S"),
                                                              std::string("SQLite format 3")),
                                            ::testing::Bool()),
                         [](const auto& test) {
                             return "Main" + std::to_string(std::get<0>(test.param).size()) + "Bytes" +
                                    (std::get<1>(test.param) ? "Fresh" : "Open");
                         });

TEST_P(PrefsLogBesideNonStore, KeepsTheLogWithItsFile) {
    const auto& [mainBytes, fresh] = GetParam();
    ASSERT_NO_FATAL_FAILURE(killWriterWithCoinInLog(dir.path()));
    const fs::path wal = dir.path() / "prefs.sqlite3-wal";
    ASSERT_TRUE(fs::exists(wal));
    // Read before the main file is overwritten and the store opened: the log is now the sole
    // holder of Coin = 777, and it must come through unchanged.
    const std::string walBytes = readBytes(wal);
    ASSERT_FALSE(walBytes.empty());
    // Replaces the main file only. The log of the killed run stays beside it under the name SQLite
    // would look for.
    writeBytes(storeFile(dir), mainBytes);

    {
        auto store = PreferencesStore::open(dir.path(), log.options(fresh));
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->all().empty());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_TRUE(contains(log.lines[0], "prefs.sqlite3.")) << log.lines[0];
    }
    // Must end in a digit, which fits a corrupt- name with its stamp but neither its -wal
    // companion nor a .bak copy. The dot after prefs.sqlite3 leaves out the new store's own files.
    const auto kept = namesMatching(dir.path(), "prefs.sqlite3.*[0-9]");
    const auto keptBak = namesMatching(dir.path(), "prefs.sqlite3.*.bak");
    // A fresh start keeps the old file as .bak even when it is not a database; an ordinary open
    // names it as corrupt.
    const auto& main = fresh ? keptBak : kept;
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / main[0]), mainBytes);
    // SQLite finds a log by the full name of its main file plus -wal, so the log has to follow the
    // new name exactly to stay usable with the kept file.
    const fs::path keptWal = dir.path() / (main[0] + "-wal");
    ASSERT_TRUE(fs::exists(keptWal));
    EXPECT_EQ(readBytes(keptWal), walBytes);
}

TEST(PrefsDamageTwice, SecondDamagedFileDoesNotReplaceTheFirst) {
    TempDir dir;
    Collected log;
    writeBytes(storeFile(dir), "first damaged file");
    PreferencesStore::open(dir.path(), log.options());
    // The first open left a good new store under this name. It is cleared away so that the second
    // damaged file stands there alone.
    fs::remove(storeFile(dir));
    writeBytes(storeFile(dir), "second damaged file");
    PreferencesStore::open(dir.path(), log.options());
    // The trailing star is for two moves within one second, where the stamps are equal and the
    // second name must differ in some other way.
    const auto aside = namesMatching(dir.path(), std::string("prefs.sqlite3.corrupt-") + kStamp + "*");
    ASSERT_EQ(aside.size(), 2u);
    std::multiset<std::string> contents;
    for (const auto& name : aside) contents.insert(readBytes(dir.path() / name));
    EXPECT_EQ(contents, (std::multiset<std::string>{"first damaged file", "second damaged file"}));
}

TEST(PrefsNewerLayout, IsLeftUntouchedAndTheGameRunsInMemory) {
    TempDir dir;
    Collected log;
    // Version 3 is above the 1 that this store writes. The extra column would count as damage
    // under version 1, so the version has to be judged before the columns: the file of a newer
    // game is not to be moved aside.
    execRaw(storeFile(dir), "PRAGMA application_id = 1414679376; PRAGMA user_version = 3;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, extra BLOB);");
    const std::string bytes = readBytes(storeFile(dir));
    auto store = PreferencesStore::open(dir.path(), log.options());
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], "newer version")) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "progress will not be kept")) << log.lines[0];
    store->setInt("Coin", 5);
    EXPECT_EQ(store->getInt("Coin"), 5);
    // Compared after setInt, so this covers the save as well as the opening: the value 5 was
    // readable but went nowhere near the file.
    EXPECT_EQ(readBytes(storeFile(dir)), bytes);
    EXPECT_TRUE(namesMatching(dir.path(), "*corrupt*").empty());
}

TEST(PrefsNotAFile, DirectoryInPlaceOfTheStoreIsMovedAside) {
    TempDir dir;
    Collected log;
    // A directory under the store's name cannot be opened as a file, but it can be renamed like
    // one, with its contents. The file put inside shows that it was moved and not deleted.
    fs::create_directory(storeFile(dir));
    writeBytes(storeFile(dir) / "inside.txt", "kept");
    auto store = PreferencesStore::open(dir.path(), log.options());
    EXPECT_TRUE(store->persistent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], "not a regular file")) << log.lines[0];
    const auto aside = namesMatching(dir.path(), std::string("prefs.sqlite3.corrupt-") + kStamp);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / aside[0] / "inside.txt"), "kept");
}

// ---- places that cannot be written ----
// Root may write anywhere, so as root these run in a child that drops to "nobody".

class PrefsUnwritable : public ::testing::Test {
protected:
    // The data directory does not exist yet at this point, so tests that need it opened up as well
    // call openUpFor on it after planting.
    void SetUp() override { openUpFor(dir.path(), false); }

    TempDir dir;
    // Must be declared after dir, since members are initialised in that order and this path is
    // built from it. Nothing is created here; each test makes the directory itself.
    const fs::path data = dir.path() / "data";
};

TEST_F(PrefsUnwritable, DirectoryRunsInMemoryWithTheStoredValues) {
    plantStore(data, {{"Coin", 1500}, {"levels", 3}});
    const std::string bytes = readBytes(data / "prefs.sqlite3");
    // Mode 0555 lets the directory be listed and entered, but no file in it can be created,
    // renamed or removed.
    fs::permissions(data, fs::perms(0555), fs::perm_options::replace);

    // The work may run in another process, where a failed GoogleTest check would not count in this
    // one. The lambda therefore returns what it saw as an Outcome, and the checks are made here.
    const Outcome outcome = runUnprivileged([this] {
        Collected log;
        auto store = PreferencesStore::open(data, log.options());
        store->setInt("Coin", 9);
        Outcome o = Outcome::of(*store);
        // Carries a mismatch out as an extra message, which then fails the check for exactly one
        // message below.
        if (log.lines != o.messages) o.messages.push_back("log and messages() differ");
        return o;
    });
    EXPECT_FALSE(outcome.persistent);
    // Coin was 1500 on disk and was set to 9 in memory; levels = 3 was not touched and shows that
    // the stored values were loaded.
    EXPECT_EQ(outcome.values, (std::map<std::string, int>{{"Coin", 9}, {"levels", 3}}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    const std::string& message = outcome.messages[0];
    EXPECT_TRUE(contains(message, (data / "prefs.sqlite3").string())) << message;
    EXPECT_TRUE(contains(message, "not writable")) << message;
    EXPECT_TRUE(contains(message, "its 2 stored values are used")) << message;
    EXPECT_TRUE(contains(message, "progress will not be kept")) << message;
    EXPECT_EQ(readBytes(data / "prefs.sqlite3"), bytes);
    // (The lock file is the planting run's.)
    EXPECT_EQ(namesMatching(data, "*"), (std::vector<std::string>{"data.lock", "prefs.sqlite3"}));
}

TEST_F(PrefsUnwritable, FreshStartInUnwritableDirectoryIsEmptyAndTouchesNothing) {
    plantStore(data, {{"Coin", 1500}});
    fs::permissions(data, fs::perms(0555), fs::perm_options::replace);
    const Outcome outcome = runUnprivileged([this] {
        Collected log;
        return Outcome::of(*PreferencesStore::open(data, log.options(true)));
    });
    EXPECT_FALSE(outcome.persistent);
    // Unlike an ordinary open of the same directory, the stored Coin = 1500 must not be used: a
    // fresh start is empty even when the old store cannot be moved.
    EXPECT_TRUE(outcome.values.empty());
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(contains(outcome.messages[0], "progress will not be kept")) << outcome.messages[0];
    EXPECT_EQ(namesMatching(data, "*"), (std::vector<std::string>{"data.lock", "prefs.sqlite3"}));
}

TEST_F(PrefsUnwritable, DirectoryThatCannotBeCreatedRunsInMemory) {
    fs::create_directory(data);
    fs::permissions(data, fs::perms(0555), fs::perm_options::replace);
    // The store's own directory is the missing one here, and its parent refuses new entries.
    const fs::path target = data / "truckgame";
    const Outcome outcome = runUnprivileged([&target] {
        Collected log;
        auto store = PreferencesStore::open(target, log.options());
        store->setInt("Coin", 3);
        return Outcome::of(*store);
    });
    EXPECT_FALSE(outcome.persistent);
    EXPECT_EQ(outcome.values, (std::map<std::string, int>{{"Coin", 3}}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(contains(outcome.messages[0], target.string())) << outcome.messages[0];
    EXPECT_TRUE(contains(outcome.messages[0], "cannot be created")) << outcome.messages[0];
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(PrefsUnwritable, ReadOnlyFileIsLeftAloneAndItsValuesUsed) {
    plantStore(data, {{"levels1", 4}});
    openUpFor(data, true);
    // The directory itself stays writable, so a rename would succeed. The test shows that the
    // store doesn't use that way round a file marked read-only.
    fs::permissions(data / "prefs.sqlite3", fs::perms(0444), fs::perm_options::replace);
    const std::string bytes = readBytes(data / "prefs.sqlite3");
    const Outcome outcome = runUnprivileged([this] {
        Collected log;
        return Outcome::of(*PreferencesStore::open(data, log.options()));
    });
    EXPECT_FALSE(outcome.persistent);
    EXPECT_EQ(outcome.values, (std::map<std::string, int>{{"levels1", 4}}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(contains(outcome.messages[0], "read-only")) << outcome.messages[0];
    EXPECT_EQ(readBytes(data / "prefs.sqlite3"), bytes);
    EXPECT_TRUE(namesMatching(data, "*corrupt*").empty());
}

TEST_F(PrefsUnwritable, UnreadableFileIsMovedAsideAndReplaced) {
    plantStore(data, {{"Coin", 1}});
    openUpFor(data, true);
    const auto size = fs::file_size(data / "prefs.sqlite3");
    // Without read permission the content is out of reach, but a rename needs rights on the
    // directory only, so the file can still be moved aside.
    fs::permissions(data / "prefs.sqlite3", fs::perms::none, fs::perm_options::replace);
    const Outcome outcome = runUnprivileged([this] {
        Collected log;
        auto store = PreferencesStore::open(data, log.options());
        store->setInt("Coin", 2);
        return Outcome::of(*store);
    });
    EXPECT_TRUE(outcome.persistent);
    EXPECT_EQ(outcome.values, (std::map<std::string, int>{{"Coin", 2}}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(contains(outcome.messages[0], "cannot be read")) << outcome.messages[0];
    EXPECT_TRUE(contains(outcome.messages[0], "moved aside")) << outcome.messages[0];
    const auto aside = namesMatching(data, std::string("prefs.sqlite3.corrupt-") + kStamp);
    ASSERT_EQ(aside.size(), 1u);
    // The moved file keeps its mode and may be unreadable to this process too. Its size can be had
    // without opening it, so that is compared instead of the bytes.
    EXPECT_EQ(fs::file_size(data / aside[0]), size);
    EXPECT_EQ(readRaw(data / "prefs.sqlite3"), (std::map<std::string, int>{{"Coin", 2}}));
}

// ---- saves that fail while running ----

// Holds the store file's write lock through a second connection, as another process would.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
        // write. In write-ahead mode readers are not blocked, so the tests can still read the file
        // while the lock is held.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    // A copy would roll back and close the same connection a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    void release() {
        // Makes a second call harmless: after an explicit release the destructor calls this again
        // and finds the null pointer set below.
        if (db_ == nullptr) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsSaveFailure : public ::testing::Test {
protected:
    std::unique_ptr<PreferencesStore> open() {
        auto opts = log.options();
        // With no waiting time a save that meets the lock fails at once, instead of waiting for a
        // lock that the same thread holds and could not release meanwhile.
        opts.busyTimeoutMs = 0;
        return PreferencesStore::open(dir.path(), opts);
    }

    TempDir dir;
    // Must outlive the store, which still reports while it closes. The stores are locals of the
    // test bodies, so they are gone before the fixture's members.
    Collected log;
};

TEST_F(PrefsSaveFailure, IsReportedOnceAndRetriedWithTheNextWrite) {
    auto store = open();
    store->setInt("Coin", 100);
    // Taken after Coin = 100 is saved, so the file has an older value to be told apart from the
    // 1600 that cannot be written.
    WriteLock lock(storeFile(dir));
    store->setInt("Coin", 1600);
    store->setInt("levels", 2);
    EXPECT_EQ(store->getInt("Coin"), 1600);  // holds for this run
    // Two saves failed but only the first, for Coin, is reported; the failure for levels adds no
    // line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], storeFile(dir).string())) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "could not save \"Coin\"")) << log.lines[0];
    EXPECT_EQ(store->messages(), log.lines);
    // Read from disk while the lock is held: neither 1600 nor levels has got there, though the
    // store itself already answers 1600.
    EXPECT_EQ(readRaw(storeFile(dir)), (std::map<std::string, int>{{"Coin", 100}}));

    lock.release();
    // A write of another key is enough to bring the waiting ones along: Coin = 1600 and levels = 2
    // go to disk together with levels1 = 1.
    store->setInt("levels1", 1);
    EXPECT_EQ(readRaw(storeFile(dir)),
              (std::map<std::string, int>{{"Coin", 1600}, {"levels", 2}, {"levels1", 1}}));
    // Told once that saving works again, not with every later save.
    store->setInt("levels2", 1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(contains(log.lines[1], storeFile(dir).string() + " saves again")) << log.lines[1];
}

TEST_F(PrefsSaveFailure, UnsavedValuesAreSavedOnClose) {
    auto store = open();
    {
        WriteLock lock(storeFile(dir));
        store->setInt("RemoveAds", 1);
    }
    // The lock is gone and no further write follows, so closing is the last chance for RemoveAds
    // to be saved.
    store.reset();
    EXPECT_EQ(readRaw(storeFile(dir)), (std::map<std::string, int>{{"RemoveAds", 1}}));
    // The one line is the failed save under the lock. A retry that succeeds on closing adds no
    // message.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PrefsSaveFailure, ChangesThatCannotBeSavedOnCloseAreReportedLost) {
    auto store = open();
    WriteLock lock(storeFile(dir));
    store->setInt("Coin", 1);
    store->setInt("levels", 2);
    // Closes the store while the lock is still held, so the last attempt fails as well. The first
    // line came from the failed save of Coin; the second, written here, counts both waiting keys,
    // Coin and levels.
    store.reset();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(contains(log.lines[1], storeFile(dir).string())) << log.lines[1];
    EXPECT_TRUE(contains(log.lines[1], "(2 keys)")) << log.lines[1];
    EXPECT_TRUE(contains(log.lines[1], "lost")) << log.lines[1];
}

}  // namespace

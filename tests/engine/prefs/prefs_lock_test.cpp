// One process per data directory: while a store is open on a directory, a second store
// opened there (by another process, or by this one) reads the values, says in one line
// that the directory is in use, and saves nothing, so no update of the first is lost.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

class PrefsLock : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite3"; }

    TempDir dir;
    Collected firstLog;
    Collected secondLog;
};

// Two runs on one directory each add a level's 1500 coins to what they read at start.
TEST_F(PrefsLock, SecondStoreOnTheDirectoryReadsButNeverOverwrites) {
    {
        auto setup = PreferencesStore::open(dir.path(), firstLog.options());
        setup->setInt("Coin", 1500);
    }
    auto first = PreferencesStore::open(dir.path(), firstLog.options());
    auto second = PreferencesStore::open(dir.path(), secondLog.options());
    EXPECT_TRUE(first->persistent());
    EXPECT_FALSE(second->persistent());
    EXPECT_EQ(second->all(), (Values{{"Coin", 1500}}));

    first->setInt("Coin", first->getInt("Coin") + 1500);
    second->setInt("Coin", second->getInt("Coin") + 1500);
    first->setInt("Coin", first->getInt("Coin") + 1500);
    second.reset();
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 4500}}));

    EXPECT_TRUE(firstLog.lines.empty());
    ASSERT_EQ(secondLog.lines.size(), 1u);
    const std::string& line = secondLog.lines[0];
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_TRUE(contains(line, dir.path().string())) << line;
    EXPECT_TRUE(contains(line, "in use by process " + std::to_string(getpid()))) << line;
    EXPECT_TRUE(contains(line, "progress will not be kept")) << line;
}

TEST_F(PrefsLock, IsReleasedWhenTheStoreCloses) {
    PreferencesStore::open(dir.path(), firstLog.options())->setInt("Coin", 1);
    auto again = PreferencesStore::open(dir.path(), secondLog.options());
    EXPECT_TRUE(again->persistent());
    EXPECT_TRUE(secondLog.lines.empty());
}

TEST_F(PrefsLock, FreshStartOfASecondRunMovesNothingAside) {
    auto first = PreferencesStore::open(dir.path(), firstLog.options());
    first->setInt("levels", 5);
    auto second = PreferencesStore::open(dir.path(), secondLog.options(true));
    EXPECT_FALSE(second->persistent());
    EXPECT_TRUE(second->all().empty());
    EXPECT_TRUE(namesMatching(dir.path(), "*.bak*").empty());
    first->setInt("levels", 6);
    EXPECT_EQ(readRaw(file()), (Values{{"levels", 6}}));
}

// Another process holds the directory until it is told to go; a process that dies in any
// way gives it up.
TEST_F(PrefsLock, AnotherProcessHoldsItUntilItEnds) {
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferencesStore::open(dir.path(), {});
        store->setInt("Coin", 3000);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        if (read(release[0], &byte, 1) != 1) _exit(3);
        raise(SIGKILL);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    {
        auto blocked = PreferencesStore::open(dir.path(), secondLog.options());
        EXPECT_FALSE(blocked->persistent());
        EXPECT_EQ(blocked->getInt("Coin"), 3000);
        EXPECT_EQ(secondLog.lines.size(), 1u);
        EXPECT_TRUE(contains(secondLog.lines.empty() ? "" : secondLog.lines[0],
                             "in use by process " + std::to_string(child)));
    }
    // Released whatever was found above, so the child never outlives the test.
    EXPECT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    auto afterwards = PreferencesStore::open(dir.path(), firstLog.options());
    EXPECT_TRUE(afterwards->persistent());
    EXPECT_EQ(afterwards->getInt("Coin"), 3000);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// ---- a lock that cannot be had ----

// The lock file replaced by something no lock can be taken on.
struct UnlockableCase {
    const char* name;
    std::function<void(const fs::path& lockFile, const fs::path& elsewhere)> plant;
};

void PrintTo(const UnlockableCase& c, std::ostream* os) { *os << c.name; }

const UnlockableCase kUnlockable[] = {
    {"LinkToAFile",
     [](const fs::path& lock, const fs::path& elsewhere) {
         writeBytes(elsewhere / "other.lock", "");
         fs::create_symlink(elsewhere / "other.lock", lock);
     }},
    {"LinkToNothing", [](const fs::path& lock,
                         const fs::path& elsewhere) { fs::create_symlink(elsewhere / "missing", lock); }},
    {"Folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    {"NamedPipe", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
};

class PrefsUnlockable : public ::testing::TestWithParam<UnlockableCase> {
protected:
    TempDir dir;
    TempDir elsewhere;
    Collected log;
};

INSTANTIATE_TEST_SUITE_P(LockFiles, PrefsUnlockable, ::testing::ValuesIn(kUnlockable),
                         [](const auto& test) { return std::string(test.param.name); });

// One line, the stored values used, and nothing written: without the lock another run could
// be writing the same store.
TEST_P(PrefsUnlockable, RunIsToldOnceAndWritesNothing) {
    PreferencesStore::open(dir.path(), {})->setInt("Coin", 1500);
    fs::remove(dir.path() / "data.lock");
    GetParam().plant(dir.path() / "data.lock", elsewhere.path());
    const std::string before = readBytes(dir.path() / "prefs.sqlite3");
    {
        auto store = PreferencesStore::open(dir.path(), log.options());
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->getInt("Coin"), 1500);
        store->setInt("Coin", 3000);
        EXPECT_EQ(store->getInt("Coin"), 3000);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], (dir.path() / "data.lock").string())) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "cannot be taken")) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "progress will not be kept")) << log.lines[0];
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite3"), before);
    EXPECT_EQ(readRaw(dir.path() / "prefs.sqlite3"), (Values{{"Coin", 1500}}));
}

// A lock file removed under a running game no longer keeps a second run out: the first
// stops saving (and says so once), the second one holds the folder and saves.
TEST_F(PrefsLock, RemovedUnderARunningGameStopsItsSaves) {
    auto first = PreferencesStore::open(dir.path(), firstLog.options());
    first->setInt("Coin", 1500);
    fs::remove(dir.path() / "data.lock");
    auto second = PreferencesStore::open(dir.path(), secondLog.options());
    EXPECT_TRUE(second->persistent());
    EXPECT_TRUE(secondLog.lines.empty());

    first->setInt("Coin", 9999);
    first->setInt("levels", 4);
    EXPECT_FALSE(first->persistent());
    EXPECT_EQ(first->getInt("Coin"), 9999);
    second->setInt("Coin", second->getInt("Coin") + 1500);
    first.reset();
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 3000}}));
    ASSERT_EQ(firstLog.lines.size(), 1u);
    EXPECT_TRUE(contains(firstLog.lines[0], (dir.path() / "data.lock").string())) << firstLog.lines[0];
    EXPECT_TRUE(contains(firstLog.lines[0], "stops saving")) << firstLog.lines[0];
}

// Whatever else wrote the file meanwhile (a run without the lock, a tool), a save's
// checksum covers the rows the table holds, so the next start does not find the store
// damaged and throw it away.
TEST_F(PrefsLock, ChecksumOfASaveCoversWhatTheTableHolds) {
    auto store = PreferencesStore::open(dir.path(), firstLog.options());
    store->setInt("Coin", 1500);
    // A row written behind the store.
    execRaw(file(), "INSERT INTO prefs(key, value) VALUES('Truck2', 1)");
    store->setInt("levels", 2);
    store.reset();
    Collected reopenLog;
    auto reopened = PreferencesStore::open(dir.path(), reopenLog.options());
    EXPECT_TRUE(reopenLog.lines.empty()) << reopenLog.lines.front();
    EXPECT_EQ(reopened->all(), (Values{{"Coin", 1500}, {"Truck2", 1}, {"levels", 2}}));
}

}  // namespace

// One process per data directory: while a store is open on a directory, a second store
// opened there (by another process, or by this one) reads the values, says in one line
// that the directory is in use, and saves nothing, so no update of the first is lost.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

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

}  // namespace

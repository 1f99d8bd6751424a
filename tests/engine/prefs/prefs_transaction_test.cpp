// One action, one commit: the writes inside a PrefsTransaction reach the file together
// when the outermost scope closes, so a process killed inside the scope keeps none of them
// and one killed after it keeps all of them.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

namespace {

using eng::PreferencesStore;
using eng::Prefs;
using eng::PrefsTransaction;
using namespace prefs_test;
using Values = std::map<std::string, int>;

class PrefsTransactionTest : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / "prefs.sqlite3"; }

    // Declared in the fixture so that the directory and the collector outlive the store in the
    // test body, whose log callback points at the collector.
    TempDir dir;
    Collected log;
};

TEST_F(PrefsTransactionTest, WritesShowAtOnceAndReachTheFileTogether) {
    auto store = PreferencesStore::open(dir.path(), log.options());
    // Outside a scope this write is a commit of its own, which gives the file the known value 4000
    // to compare with.
    store->setInt("Coin", 4000);
    {
        const PrefsTransaction purchase(*store);
        store->setInt("Coin", 0);
        EXPECT_EQ(store->getInt("Coin"), 0) << "reads inside the action see its writes";
        store->setInt("Truck1", 1);
        // readRaw uses its own connection and sees committed rows alone, so it still finds 4000
        // while the store itself already answers 0.
        EXPECT_EQ(readRaw(file()), (Values{{"Coin", 4000}})) << "nothing is saved before the scope ends";
    }
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 0}, {"Truck1", 1}}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTransactionTest, NestedScopesJoinTheOutermost) {
    auto store = PreferencesStore::open(dir.path(), log.options());
    {
        const PrefsTransaction outer(*store);
        store->setInt("Coin", 1500);
        {
            const PrefsTransaction inner(*store);
            store->setInt("levels", 2);
        }
        // The inner scope has closed, yet nothing is in the file: an inner close does not commit.
        // The table itself must already exist, since readRaw reports a failure without it.
        EXPECT_TRUE(readRaw(file()).empty());
    }
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 1500}, {"levels", 2}}));
}

TEST_F(PrefsTransactionTest, ShorthandsGroupOnTheCurrentStore) {
    auto store = PreferencesStore::open(dir.path(), log.options());
    PreferencesStore::setCurrent(store.get());
    {
        // Without an argument the scope acts on the current store, so setCurrent has to come
        // first.
        const PrefsTransaction completion;
        // The key is still absent and reads 0, so the sum written is 1500.
        Prefs::setInt("Coin", Prefs::getInt("Coin") + 1500);
        Prefs::setInt("levels1", 2);
        EXPECT_TRUE(readRaw(file()).empty());
    }
    PreferencesStore::setCurrent(nullptr);
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 1500}, {"levels1", 2}}));
}

TEST_F(PrefsTransactionTest, AnExceptionInsideTheActionStillSavesWhatHoldsForTheRun) {
    auto store = PreferencesStore::open(dir.path(), log.options());
    try {
        const PrefsTransaction completion(*store);
        store->setInt("Coin", 1500);
        // Unwinding runs the scope's destructor, which commits as on a normal exit; an exception
        // does not roll the action back.
        throw std::runtime_error("a step of the action failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(store->getInt("Coin"), 1500);
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 1500}}));
}

TEST(PrefsTransactionInMemory, GroupsWithoutAFile) {
    auto store = PreferencesStore::openInMemory();
    {
        const PrefsTransaction purchase(*store);
        store->setInt("Coin", 2000);
        store->setInt("Truck2", 1);
    }
    EXPECT_EQ(store->all(), (Values{{"Coin", 2000}, {"Truck2", 1}}));
}

// The child writes one value on its own, then opens an action of two writes and is killed
// either inside the scope or just after it.
Values afterKill(const fs::path& dir, bool killInsideScope) {
    // The child opens its own store after the fork, so no SQLite connection is carried across it.
    const pid_t child = fork();
    if (child == 0) {
        auto store = PreferencesStore::open(dir, {});
        store->setInt("Coin", 4000);
        {
            const PrefsTransaction purchase(*store);
            store->setInt("Coin", 0);
            store->setInt("Truck1", 1);
            // SIGKILL cannot be caught, so the scope's destructor does not run and the two writes
            // stay uncommitted.
            if (killInsideScope) raise(SIGKILL);
        }
        // By now the scope has closed, but the store has not been destroyed; what survives is owed
        // to the scope's end alone.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Collected log;
    auto store = PreferencesStore::open(dir, log.options());
    // Reopening after a kill must be silent, in either case: leftovers of an unfinished action are
    // not reported as damage.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    return store->all();
}

TEST_F(PrefsTransactionTest, KillInsideTheActionKeepsNoneOfIt) {
    // Coin keeps the 4000 committed before the scope, and Truck1 is absent.
    EXPECT_EQ(afterKill(dir.path(), true), (Values{{"Coin", 4000}}));
}

TEST_F(PrefsTransactionTest, KillAfterTheActionKeepsAllOfIt) {
    EXPECT_EQ(afterKill(dir.path(), false), (Values{{"Coin", 0}, {"Truck1", 1}}));
}

// Holds the store file's write lock through a second connection, as a disk problem would.
TEST_F(PrefsTransactionTest, AFailedSaveNamesEveryKeyOfTheActionOnce) {
    auto opts = log.options();
    // With no busy timeout the blocked save fails at once instead of waiting for the lock.
    opts.busyTimeoutMs = 0;
    auto store = PreferencesStore::open(dir.path(), opts);
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing anything. It comes after the store is
    // opened, so opening is not blocked.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const PrefsTransaction completion(*store);
        store->setInt("Coin", 1500);
        store->setInt("levels", 2);
    }
    // Two writes in one action give one message, not one per key.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], "could not save \"Coin\", \"levels\"")) << log.lines[0];
    EXPECT_TRUE(contains(log.lines[0], "the values hold for this run")) << log.lines[0];
    // The lock has to be released before the next setInt, or that save would fail too.
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // Retried whole with the next change.
    store->setInt("control", 1);
    // The single write of control also brought the two earlier values into the file while the
    // store was still open.
    EXPECT_EQ(readRaw(file()), (Values{{"Coin", 1500}, {"control", 1}, {"levels", 2}}));
}

}  // namespace

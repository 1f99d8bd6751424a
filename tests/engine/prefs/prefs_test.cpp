// Preferences store: values, keys, persistence across runs and crashes, the current store
// and its shorthands, the default data directory.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <pwd.h>
#include <thread>

namespace {

using eng::PreferencesStore;
using eng::Prefs;
using namespace prefs_test;

// Every value test runs against both kinds of store.
enum class StoreKind { InMemory, OnDisk };

// GoogleTest finds this overload by argument-dependent lookup and uses its words for the parameter
// in failure reports, instead of a bare number.
void PrintTo(StoreKind c, std::ostream* os) { *os << (c == StoreKind::InMemory ? "in memory" : "on disk"); }

// Tests on this fixture run once per store kind, so what they assert has to hold with and without
// a file.
class PrefsValues : public ::testing::TestWithParam<StoreKind> {
protected:
    // The collector is wired in for the on-disk kind; the in-memory store is opened without
    // options, so its messages have to be read through messages().
    std::unique_ptr<PreferencesStore> make() {
        if (GetParam() == StoreKind::InMemory) return PreferencesStore::openInMemory();
        return PreferencesStore::open(dir.path(), log.options());
    }
    // A collected message fails a test even if its values were right. The streamed front() is
    // evaluated only when the expectation fails, so it does not run on an empty vector.
    void TearDown() override { EXPECT_TRUE(log.lines.empty()) << log.lines.front(); }

    // Both members outlive the store a test body holds in a local: the callback from options()
    // captures the collector's address, and the store's file lies in this directory.
    TempDir dir;
    Collected log;
};

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsValues, ::testing::Values(StoreKind::InMemory, StoreKind::OnDisk),
                         [](const auto& test) {
                             // The result becomes part of the test name, where spaces are not
                             // allowed, so it differs from the text PrintTo gives.
                             return test.param == StoreKind::InMemory ? "InMemory" : "OnDisk";
                         });

TEST_P(PrefsValues, MissingKeyReadsZero) {
    auto store = make();
    EXPECT_EQ(store->getInt("Coin"), 0);
    EXPECT_FALSE(store->hasKey("Coin"));
    // Reading or probing an absent key must not create it.
    EXPECT_TRUE(store->all().empty());
    EXPECT_TRUE(store->messages().empty());
}

TEST_P(PrefsValues, StoresWholeIntRange) {
    // INT_MAX and INT_MIN would come back changed if a value were narrowed or lost its sign. The
    // keys are distinct, so six entries are expected at the end.
    const std::pair<const char*, int> cases[] = {
        {"Coin", 1500}, {"zero", 0}, {"negative", -7}, {"max", INT_MAX}, {"min", INT_MIN}, {"one", 1},
    };
    auto store = make();
    for (const auto& [key, value] : cases) store->setInt(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(store->getInt(key), value) << key;
        EXPECT_TRUE(store->hasKey(key)) << key;
    }
    // A key written with 0 exists, unlike one never written.
    EXPECT_TRUE(store->hasKey("zero"));
    EXPECT_EQ(store->all().size(), std::size(cases));
}

TEST_P(PrefsValues, OverwriteReplacesValue) {
    auto store = make();
    store->setInt("levels", 2);
    store->setInt("levels", 10);
    store->setInt("levels", -1);
    EXPECT_EQ(store->getInt("levels"), -1);
    // Comparing the whole map also shows that three writes to one key leave one entry.
    EXPECT_EQ(store->all(), (std::map<std::string, int>{{"levels", -1}}));
}

TEST_P(PrefsValues, KeysAreCaseSensitive) {
    auto store = make();
    store->setInt("Coin", 5);
    EXPECT_EQ(store->getInt("coin"), 0);
    EXPECT_EQ(store->getInt("COIN"), 0);
    EXPECT_FALSE(store->hasKey("coin"));
    store->setInt("coin", 9);
    EXPECT_EQ(store->getInt("Coin"), 5);
    EXPECT_EQ(store->getInt("coin"), 9);
}

// Keys come from outside (scripts, content); none of them may change the SQL that runs.
const std::vector<std::string> kOddKeys = {
    "x'); DROP TABLE prefs;--",
    "\"; DELETE FROM prefs; --",
    "a' OR '1'='1",
    "",
    " padded ",
    "with;semicolon",
    "percent %s %n %%",
    "Grüße, ключ, 鍵",
    std::string("nul\0inside", 10),
    std::string(1000, 'k'),
    "not \xff\xfe UTF-8 \xc3",
};

TEST_P(PrefsValues, OddKeysRoundTrip) {
    auto store = make();
    int value = 100;
    // The eleven keys get the numbers 100 to 110, so two keys folded into one or mixed up would
    // read back a wrong value.
    for (const auto& key : kOddKeys) store->setInt(key, value++);
    store->setInt("Coin", 42);
    value = 100;
    for (const auto& key : kOddKeys) EXPECT_EQ(store->getInt(key), value++) << key;
    // Written after the keys that carry SQL, this value also shows that the table is still there
    // and takes rows.
    EXPECT_EQ(store->getInt("Coin"), 42);
    EXPECT_EQ(store->getInt("nul"), 0);  // the key is not cut at the NUL
    EXPECT_EQ(store->all().size(), kOddKeys.size() + 1);
}

TEST_P(PrefsValues, ConcurrentWritersLoseNothing) {
    auto store = make();
    constexpr int kThreads = 4;
    constexpr int kWrites = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&store, t] {
            // Each thread counts from 1 to 50 on a key of its own, so a final value below 50 means
            // its last write was lost. The thread number is captured by value because the loop
            // variable changes while the thread runs.
            for (int i = 1; i <= kWrites; ++i) store->setInt("thread" + std::to_string(t), i);
        });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(store->getInt("thread" + std::to_string(t)), kWrites);
}

class PrefsPersistence : public ::testing::Test {
protected:
    TempDir dir;
    Collected log;
};

TEST_F(PrefsPersistence, ValuesSurviveReopening) {
    std::map<std::string, int> written = {{"Coin", 7500}, {"levels", 10}, {"levels1", 3}, {"min", INT_MIN}};
    int value = 1;
    // No odd key equals one of the four names above, so the map ends up with 4 + 11 = 15 entries.
    for (const auto& key : kOddKeys) written[key] = value++;
    {
        // The inner scope destroys this store, so the second open has to take the values from the
        // file.
        auto store = PreferencesStore::open(dir.path(), log.options());
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->file(), dir.path() / "prefs.sqlite3");
        for (const auto& [key, v] : written) store->setInt(key, v);
    }
    auto reopened = PreferencesStore::open(dir.path(), log.options());
    EXPECT_EQ(reopened->all(), written);
    // Reading through SQLite directly, with each key's byte length, shows that the keys are stored
    // as given; a conversion the store applied and undid itself would pass the check above but not
    // this one.
    EXPECT_EQ(readRaw(dir.path() / "prefs.sqlite3"), written);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsPersistence, EachWriteIsOnDiskWhenSetIntReturns) {
    auto store = PreferencesStore::open(dir.path(), log.options());
    store->setInt("Coin", 1500);
    // The store is still open here. The second connection sees committed rows alone, so a value
    // held back in the store's memory would be missing.
    EXPECT_EQ(readRaw(dir.path() / "prefs.sqlite3"), (std::map<std::string, int>{{"Coin", 1500}}));
    store->setInt("Coin", 3000);
    EXPECT_EQ(readRaw(dir.path() / "prefs.sqlite3").at("Coin"), 3000);
}

TEST_F(PrefsPersistence, CreatesMissingDirectories) {
    const auto nested = dir.path() / "a" / "b" / "truckgame";
    {
        auto store = PreferencesStore::open(nested, log.options());
        EXPECT_TRUE(store->persistent());
        store->setInt("levels", 4);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
    EXPECT_EQ(PreferencesStore::open(nested, log.options())->getInt("levels"), 4);
    EXPECT_TRUE(log.lines.empty());
}

// A process that dies right after setInt returns (no destructor, no close) keeps the value.
enum class Death { Exit, Kill };

void PrintTo(Death c, std::ostream* os) { *os << (c == Death::Exit ? "exit at once" : "killed"); }

class PrefsCrash : public ::testing::TestWithParam<Death> {
protected:
    TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Deaths, PrefsCrash, ::testing::Values(Death::Exit, Death::Kill),
                         [](const auto& test) {
                             return test.param == Death::Exit ? "ExitAtOnce" : "Killed";
                         });

TEST_P(PrefsCrash, WriteSurvivesProcessDeath) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has to end inside this branch; returning from the test body would let it run the
    // remaining tests as a second process.
    if (child == 0) {
        auto store = PreferencesStore::open(dir.path(), {});
        store->setInt("Coin", 4321);
        store->setInt("levels", 7);
        store->setInt("levels", 8);
        // Neither ending runs the store's destructor, so whatever survives was written by setInt
        // itself.
        if (GetParam() == Death::Kill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    // Waiting first makes sure the child and its file locks are gone before the parent opens the
    // store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms the planned kind of death, so a child that crashed earlier is not mistaken for one
    // that finished its writes.
    if (GetParam() == Death::Kill)
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Collected log;
    auto store = PreferencesStore::open(dir.path(), log.options());
    EXPECT_EQ(store->all(), (std::map<std::string, int>{{"Coin", 4321}, {"levels", 8}}));
    EXPECT_TRUE(log.lines.empty());
}

class PrefsCurrent : public ::testing::Test {
protected:
    // The current store is shared by the whole process, so it is cleared on both sides of a test
    // to keep one test from seeing another's.
    void SetUp() override { PreferencesStore::setCurrent(nullptr); }
    void TearDown() override { PreferencesStore::setCurrent(nullptr); }
};

TEST_F(PrefsCurrent, ShorthandsWorkWithoutAStore) {
    ASSERT_EQ(PreferencesStore::current(), nullptr);
    // No other test here uses this key, so 0 is expected even if the fallback keeps values between
    // tests.
    EXPECT_EQ(Prefs::getInt("PrefsCurrent.none"), 0);
    Prefs::setInt("PrefsCurrent.none", 12);
    EXPECT_EQ(Prefs::getInt("PrefsCurrent.none"), 12);
    EXPECT_TRUE(Prefs::hasKey("PrefsCurrent.none"));
    EXPECT_EQ(PreferencesStore::current(), nullptr);
}

TEST_F(PrefsCurrent, ShorthandsActOnTheCurrentStore) {
    auto first = PreferencesStore::openInMemory();
    auto second = PreferencesStore::openInMemory();
    // setCurrent receives a raw pointer; the unique_ptr still owns the store.
    PreferencesStore::setCurrent(first.get());
    EXPECT_EQ(PreferencesStore::current(), first.get());
    Prefs::setInt("Coin", 3);
    PreferencesStore::setCurrent(second.get());
    Prefs::setInt("Coin", 4);
    EXPECT_EQ(Prefs::getInt("Coin"), 4);
    EXPECT_EQ(first->getInt("Coin"), 3);
    EXPECT_EQ(second->getInt("Coin"), 4);
    EXPECT_FALSE(Prefs::hasKey("levels"));
}

TEST_F(PrefsCurrent, DestroyedStoreIsNoLongerCurrent) {
    auto store = PreferencesStore::openInMemory();
    auto other = PreferencesStore::openInMemory();
    PreferencesStore::setCurrent(store.get());
    other.reset();  // not current: leaves current alone
    EXPECT_EQ(PreferencesStore::current(), store.get());
    store.reset();
    // Destroying the current store resets the pointer to null, so no dangling pointer is left
    // behind.
    EXPECT_EQ(PreferencesStore::current(), nullptr);
    Prefs::setInt("PrefsCurrent.after", 1);  // falls back instead of touching freed memory
    EXPECT_EQ(Prefs::getInt("PrefsCurrent.after"), 1);
}

// Sets or clears an environment variable for one test, restoring it afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv or unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers pass
    // literals.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string; the
    // destructor unsets it in that case.
    std::optional<std::string> old_;
};

// A null xdgDataHome makes EnvVar unset the variable, while "" sets it to an empty string; the two
// are separate cases with the same expected path.
struct DataDirCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }

class PrefsDataDir : public ::testing::TestWithParam<DataDirCase> {};

INSTANTIATE_TEST_SUITE_P(
    Environments, PrefsDataDir,
    ::testing::Values(DataDirCase{"XdgSet", "/data/xdg", "/home/player", "/data/xdg/truckgame"},
                      DataDirCase{"XdgUnset", nullptr, "/home/player", "/home/player/.local/share/truckgame"},
                      DataDirCase{"XdgEmpty", "", "/home/player", "/home/player/.local/share/truckgame"},
                      DataDirCase{"XdgRelativeIgnored", "rel/dir", "/home/player",
                                  "/home/player/.local/share/truckgame"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(PrefsDataDir, FollowsXdgRules) {
    // Both guards must exist before defaultDataDir runs, and they restore the environment when the
    // body ends. With "rel/dir" the relative value is passed over and the path is built from HOME:
    // /home/player/.local/share/truckgame.
    EnvVar xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    EnvVar home("HOME", GetParam().home);
    EXPECT_EQ(PreferencesStore::defaultDataDir("truckgame"), fs::path(GetParam().expected));
}

TEST(PrefsDataDirFallback, WithoutHomeUsesTheAccountsHomeDirectory) {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    // The expected path comes from the account entry of the real user id, so the test holds for
    // whichever account runs it.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(PreferencesStore::defaultDataDir("truckgame"),
              fs::path(account->pw_dir) / ".local/share/truckgame");
}

}  // namespace

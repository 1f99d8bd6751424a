// A run killed while its last saves are still in the write-ahead log leaves them there
// alone. SQLite plays a log up to its first damaged frame and drops the rest without a
// word, so a damaged byte in the log must be told when the store opens: the store never
// starts with older progress silently. A copy of the damaged log is kept.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

const Values kBefore = {{"Coin", 100}};
// Three actions of a run, each its own commit, all three in the log only.
const std::vector<Values> kActions = {{{"Coin", 1600}, {"levels", 1}}, {{"Coin", 3100}}, {{"levels", 2}}};

Values progressAfterAll() {
    Values all = kBefore;
    for (const auto& action : kActions)
        for (const auto& [key, value] : action) all[key] = value;
    return all;
}

class PrefsLogDamage : public ::testing::Test {
protected:
    void SetUp() override {
        PreferencesStore::open(source.path(), {})->setInt("Coin", 100);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PreferencesStore::open(source.path(), {.log = {}});
            // A reader keeps the saves from being copied into the file, as one in another
            // process can.
            const LogReader reader(source.path() / "prefs.sqlite3");
            for (const auto& action : kActions) {
                const eng::PrefsTransaction transaction(*store);
                for (const auto& [key, value] : action) store->setInt(key, value);
            }
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        mainBytes = readBytes(source.path() / "prefs.sqlite3");
        logBytes = readBytes(source.path() / "prefs.sqlite3-wal");
        ASSERT_GT(logBytes.size(), 32u + 2 * (24 + 512));
        ASSERT_EQ(readRawFileAlone(source.path() / "prefs.sqlite3"), kBefore);
    }

    // Opens a copy of the killed run's files whose log has byte `at` changed.
    std::pair<Values, std::vector<std::string>> openWithDamageAt(std::size_t at) {
        TempDir dir;
        std::string damaged = logBytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        writeBytes(dir.path() / "prefs.sqlite3", mainBytes);
        writeBytes(dir.path() / "prefs.sqlite3-wal", damaged);
        Collected log;
        auto store = PreferencesStore::open(dir.path(), log.options());
        if (!log.lines.empty()) {
            const auto kept = namesMatching(dir.path(), "prefs.sqlite3-wal.damaged-*");
            EXPECT_EQ(kept.size(), 1u) << "damage at byte " << at;
            if (kept.size() == 1) {
                EXPECT_EQ(readBytes(dir.path() / kept[0]), damaged);
            }
        }
        return {store->all(), log.lines};
    }

    TempDir source;
    std::string mainBytes;
    std::string logBytes;
};

TEST_F(PrefsLogDamage, UndamagedLogGivesAllTheProgressWithoutAMessage) {
    TempDir dir;
    writeBytes(dir.path() / "prefs.sqlite3", mainBytes);
    writeBytes(dir.path() / "prefs.sqlite3-wal", logBytes);
    Collected log;
    EXPECT_EQ(PreferencesStore::open(dir.path(), log.options())->all(), progressAfterAll());
    EXPECT_TRUE(log.lines.empty());
}

// The header, each field of a frame header, and pages, in every frame of the log.
TEST_F(PrefsLogDamage, IsToldNeverASilentRollback) {
    const auto byteAt = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(logBytes[i]));
    };
    const std::size_t pageSize = (byteAt(8) << 24) | (byteAt(9) << 16) | (byteAt(10) << 8) | byteAt(11);
    const std::size_t frameSize = 24 + pageSize;
    std::vector<std::size_t> offsets = {0, 3, 4, 9, 13, 17, 22, 25, 30};
    for (std::size_t frame = 32; frame + frameSize <= logBytes.size(); frame += frameSize)
        for (const std::size_t within : {std::size_t{0}, std::size_t{3}, std::size_t{5}, std::size_t{7},
                                         std::size_t{9}, std::size_t{14}, std::size_t{17}, std::size_t{22},
                                         std::size_t{24}, std::size_t{100}, pageSize / 2, frameSize - 1})
            if (within < frameSize) offsets.push_back(frame + within);
    int told = 0;
    for (const std::size_t at : offsets) {
        const auto [values, lines] = openWithDamageAt(at);
        if (values == progressAfterAll()) continue;
        ASSERT_EQ(lines.size(), 1u) << "damage at byte " << at << " gave older progress silently";
        EXPECT_TRUE(contains(lines[0], "write-ahead log")) << lines[0];
        EXPECT_TRUE(contains(lines[0], "prefs.sqlite3-wal.damaged-")) << lines[0];
        ++told;
    }
    EXPECT_GT(told, 0);
}

// A log SQLite restarted from its start after copying it all into the file still holds
// frames of the earlier round beyond the new ones, under older salts. They are not damage:
// a run killed then opens with all its progress and no message.
TEST(PrefsLogRestarted, OlderFramesBeyondTheNewOnesAreNoDamage) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    PreferencesStore::open(dir.path(), {})->setInt("Coin", 100);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferencesStore::open(dir.path(), {.log = {}});
        {
            const LogReader reader(file);
            for (int i = 0; i < 6; ++i) store->setInt("Level" + std::to_string(i), 1);
        }
        // Copied into the file whole, but not emptied: the next save starts the log anew.
        execRaw(file, "PRAGMA wal_checkpoint(PASSIVE);");
        const LogReader reader(file);
        store->setInt("Coin", 3100);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string log = readBytes(dir.path() / "prefs.sqlite3-wal");
    ASSERT_GT(log.size(), 32u + 4 * (24 + 512)) << "the older frames must still be there";

    Collected opened;
    auto store = PreferencesStore::open(dir.path(), opened.options());
    EXPECT_TRUE(opened.lines.empty()) << opened.lines.front();
    EXPECT_EQ(store->getInt("Coin"), 3100);
    EXPECT_EQ(store->getInt("Level5"), 1);
}

// The player is told in plain words in the window; the file names stay in the log.
TEST_F(PrefsLogDamage, ThePlayerIsToldInPlainWords) {
    TempDir dir;
    std::string damaged = logBytes;
    damaged[damaged.size() - 10] = static_cast<char>(damaged[damaged.size() - 10] ^ 1);
    writeBytes(dir.path() / "prefs.sqlite3", mainBytes);
    writeBytes(dir.path() / "prefs.sqlite3-wal", damaged);
    std::vector<std::string> notices;
    Collected log;
    auto options = log.options();
    options.notify = [&](const std::string& notice) { notices.push_back(notice); };
    auto store = PreferencesStore::open(dir.path(), options);
    EXPECT_TRUE(store->persistent());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(contains(notices[0], "progress may be missing")) << notices[0];
    EXPECT_FALSE(contains(notices[0], dir.path().string())) << notices[0];
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(contains(log.lines[0], (dir.path() / "prefs.sqlite3-wal").string())) << log.lines[0];
}

}  // namespace

// A fresh start moves the old store aside under a new name, file by file. A process killed
// at any point of that move must leave the old progress whole somewhere: still under the
// store's own name, or in the kept copy. The last writes of a killed run live only in the
// write-ahead log, so the log must not be left behind apart from its file.

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_files.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;
using Values = std::map<std::string, int>;

const Values kProgress = {{"Coin", 777}, {"levels", 3}};

int exitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// A run that saves its progress and is killed, so the values are still in the log.
void plantKilledRun(const fs::path& dir) {
    const pid_t child = fork();
    if (child == 0) {
        auto store = PreferencesStore::open(dir, {});
        const LogReader reader(dir / "prefs.sqlite3");
        for (const auto& [key, value] : kProgress) store->setInt(key, value);
        raise(SIGKILL);
    }
    ASSERT_EQ(exitOf(child), -SIGKILL);
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
}

// A fresh start killed just before its `killAt`-th rename; true if it got that far.
bool freshStartKilledAtRename(const fs::path& dir, int killAt) {
    const pid_t child = fork();
    if (child == 0) {
        int renames = 0;
        eng::prefs_detail::renameHook() = [&](const fs::path&) {
            if (++renames == killAt) raise(SIGKILL);
        };
        PreferencesStore::open(dir, {.fresh = true, .log = {}});
        _exit(0);
    }
    return exitOf(child) == -SIGKILL;
}

// Where the old progress can be found: the store file or any kept copy with its companions.
std::vector<std::string> copiesHolding(const fs::path& dir, const Values& values) {
    std::vector<std::string> holding;
    for (const auto& name : namesMatching(dir, "prefs.sqlite3*")) {
        const bool mainFile = name == "prefs.sqlite3" || (name.ends_with(".bak") && !name.ends_with("-wal"));
        if (!mainFile || fs::file_size(dir / name) == 0) continue;
        // Read through a copy of the set, so that reading cannot repair anything in place.
        TempDir scratch;
        for (const char* companion : {"", "-wal"})
            if (fs::exists(dir / (name + companion)))
                fs::copy_file(dir / (name + companion), scratch.path() / (std::string("copy") + companion));
        if (readRaw(scratch.path() / "copy") == values) holding.push_back(name);
    }
    return holding;
}

TEST(PrefsMoveAsideKill, OldProgressSurvivesAKillAtEveryRenameOfAFreshStart) {
    int killsTried = 0;
    for (int killAt = 1;; ++killAt) {
        TempDir dir;
        plantKilledRun(dir.path());
        const bool killed = freshStartKilledAtRename(dir.path(), killAt);
        EXPECT_FALSE(copiesHolding(dir.path(), kProgress).empty())
            << "killed before rename " << killAt << ": the old progress is in no file";

        // The next start works with the old store or a new empty one, never a mix.
        Collected log;
        const Values next = PreferencesStore::open(dir.path(), log.options())->all();
        EXPECT_TRUE(next == kProgress || next.empty()) << "killed before rename " << killAt;
        if (!killed) break;
        ++killsTried;
        ASSERT_LT(killAt, 20) << "a move of one store takes only a few renames";
    }
    EXPECT_GE(killsTried, 1);
}

// A fresh start whose log cannot be copied into its file first (here a reader in another
// process holds on to the file as it was before the progress was saved) must not move the
// file and its log apart: a kill between their renames would leave the kept copy with
// nothing and the progress in a log no store opens.
TEST(PrefsMoveAsideKill, AFreshStartWhoseLogCannotBeCopiedInLeavesTheStoreWhole) {
    int runs = 0;
    for (int killAt = 1;; ++killAt) {
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        PreferencesStore::open(dir.path(), {});
        bool killed = false;
        std::vector<std::string> lines;
        {
            const LogReader reader(file);
            const pid_t child = fork();
            if (child == 0) {
                auto store = PreferencesStore::open(dir.path(), {.log = {}});
                for (const auto& [key, value] : kProgress) store->setInt(key, value);
                raise(SIGKILL);
            }
            ASSERT_EQ(exitOf(child), -SIGKILL);
            ASSERT_NE(readRawFileAlone(file), kProgress) << "the progress must be in the log alone";
            killed = freshStartKilledAtRename(dir.path(), killAt);
            if (!killed) {
                auto fresh = PreferencesStore::open(
                    dir.path(), {.fresh = true, .log = [&](const std::string& l) { lines.push_back(l); }});
                EXPECT_TRUE(fresh->all().empty());
                EXPECT_FALSE(fresh->persistent());
            }
        }
        ++runs;
        EXPECT_FALSE(copiesHolding(dir.path(), kProgress).empty())
            << "killed before rename " << killAt << ": the old progress is in no file";
        if (!killed) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(contains(lines[0], "could not be moved aside for a fresh start")) << lines[0];
            Collected log;
            EXPECT_EQ(PreferencesStore::open(dir.path(), log.options())->all(), kProgress);
            break;
        }
        ASSERT_LT(killAt, 20) << "a move of one store takes only a few renames";
    }
    EXPECT_GE(runs, 1);
}

}  // namespace

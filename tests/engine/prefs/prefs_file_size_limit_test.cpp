// A file-size limit (ulimit -f) makes the kernel send SIGXFSZ to a process whose write
// would pass it, which by default ends the process in the middle of a save. The store
// turns it into a failed save: reported once, the values held for the run.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <sstream>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;

constexpr rlim_t kLimit = rlim_t{64} * 1024;

TEST(PrefsFileSizeLimit, IsAReportedSaveFailureNotAKill) {
    TempDir dir;
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        // As in a process just started, whatever this test process has done before.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> lines;
        auto store = PreferencesStore::open(
            dir.path(), {.fresh = false, .log = [&](const std::string& l) { lines.push_back(l); }});
        const std::string padding(1000, 'x');
        for (int i = 0; i < 200 && lines.empty(); ++i) store->setInt(padding + std::to_string(i), i);
        std::string report;
        for (const auto& line : lines) report += line + "\n";
        if (write(channel[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    close(channel[1]);
    const std::string report = readAllAndClose(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(contains(report, "could not save")) << report;
    EXPECT_TRUE(contains(report, "File too large") || contains(report, "full") ||
                contains(report, "disk I/O"))
        << report;
}

// What a child process reports back: its messages, then the values the file holds.
std::string runLimited(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        const std::string report = body();
        if (write(channel[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    close(channel[1]);
    std::string report = readAllAndClose(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return report;
}

// Many small actions under a limit the store's file stays well within: the log, copied into
// the file after each save, never grows to the limit, so every action is saved.
TEST(PrefsFileSizeLimit, ManySmallActionsAllSaveWhileTheFileFits) {
    TempDir dir;
    constexpr int kActions = 120;
    const std::string report = runLimited([&] {
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string lines;
        auto store = PreferencesStore::open(
            dir.path(), {.fresh = false, .log = [&](const std::string& l) { lines += l + "\n"; }});
        for (int i = 0; i < kActions; ++i) {
            const eng::PrefsTransaction action(*store);
            store->setInt("Coin", i * 1500);
            store->setInt("Level" + std::to_string(i), 1);
        }
        return lines;
    });
    EXPECT_EQ(report, "");
    const auto values = readRaw(dir.path() / "prefs.sqlite3");
    EXPECT_EQ(values.size(), kActions + 1u);
    EXPECT_EQ(values.count("Coin") ? values.at("Coin") : -1, (kActions - 1) * 1500);
}

// A save that does not fit fails and is told; once there is room again (here the limit is
// raised, as space is freed on a full disk) the next action saves everything that was
// held, and the player is told once that saving works again.
TEST(PrefsFileSizeLimit, SavingResumesOnceThereIsRoomAndIsToldOnce) {
    TempDir dir;
    const std::string report = runLimited([&] {
        rlimit limit{kLimit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string lines;
        auto store = PreferencesStore::open(
            dir.path(), {.fresh = false, .log = [&](const std::string& l) { lines += l + "\n"; }});
        store->setInt("Coin", 1500);
        {
            // One action too large for the room there is.
            const eng::PrefsTransaction action(*store);
            for (int i = 0; i < 40; ++i) store->setInt(std::string(2000, 'k') + std::to_string(i), i);
        }
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        store->setInt("Coin", 3000);
        store->setInt("levels", 2);
        return lines;
    });
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << report;
    EXPECT_TRUE(contains(lines[0], "could not save")) << lines[0];
    EXPECT_TRUE(contains(lines[1], "saves again")) << lines[1];
    const auto values = readRaw(dir.path() / "prefs.sqlite3");
    EXPECT_EQ(values.size(), 42u);
    EXPECT_EQ(values.count("Coin") ? values.at("Coin") : -1, 3000);
}

}  // namespace

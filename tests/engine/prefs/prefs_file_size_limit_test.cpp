// A file-size limit (ulimit -f) makes the kernel send SIGXFSZ to a process whose write
// would pass it, which by default ends the process in the middle of a save. The store
// turns it into a failed save: reported once, the values held for the run.

#include "engine/prefs/prefs.h"

#include "prefs_test_util.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using eng::PreferencesStore;
using namespace prefs_test;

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
        const rlimit limit{64 * 1024, 64 * 1024};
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

}  // namespace

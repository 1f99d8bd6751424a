/*
 * Tests the process-wide Application state and the path a URL takes out of the game. openURL
 * records and logs each request, and in a windowed run passes it to the installed opener; the
 * desktop opener filters the URL and starts a handler program. The filter and the process launch
 * are also tested on their own, without the fixture. Because the Application state is static, the
 * fixture resets it around each test. The launch tests start real programs and inspect child
 * processes, so they need a Linux system with /proc.
 */
#include "engine/core/application.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Captures the log and restores the Application defaults, so a test can change headless mode,
// reachability or the opener without affecting the next one.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::resetForTests();
        Log::addSink(log);
    }
    void TearDown() override {
        // The sink was registered with the global Log, so it must be taken out again or later
        // tests would still write to it.
        Log::removeSink(log);
        Application::resetForTests();
    }

    // GoogleTest builds a new fixture object for each test, so the counts below start from an
    // empty log.
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLoggedHeadless) {
    std::vector<std::string> handed;
    // The opener refers to a local vector, so it must not be called once the test body has
    // returned.
    Application::setUrlOpener([&](const std::string& url) { handed.push_back(url); });
    Application::openURL("https://example.org/store?id=org.truckgame.truck");
    Application::openURL("https://example.org/policy");
    // The record keeps the full URL, query included, in the order of the calls.
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"https://example.org/store?id=org.truckgame.truck",
                                        "https://example.org/policy"}));
    EXPECT_EQ(log->count("Open URL: https://example.org/policy"), 1);
    EXPECT_TRUE(handed.empty()) << "a headless run never hands URLs to the desktop";
}

TEST_F(ApplicationTest, WindowedRunHandsUrlToOpener) {
    std::vector<std::string> handed;
    // Headless is the state after a reset, so the opener is reached only once this is switched
    // off.
    Application::setHeadless(false);
    Application::setUrlOpener([&](const std::string& url) { handed.push_back(url); });
    Application::openURL("https://example.org/more");
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/more"});
    // Handing the URL over does not replace recording it: both happen in a windowed run.
    EXPECT_EQ(Application::openedURLs().size(), 1u);
}

TEST_F(ApplicationTest, OpenerErrorIsLoggedNotRaised) {
    Application::setHeadless(false);
    // openURL must catch what the opener throws and put its text at the end of the log line, so a
    // desktop without a handler cannot stop the game.
    Application::setUrlOpener([](const std::string&) { throw std::runtime_error("no handler"); });
    EXPECT_NO_THROW(Application::openURL("https://example.org"));
    EXPECT_EQ(log->count("Could not open URL https://example.org: no handler"), 1);
}

TEST_F(ApplicationTest, ReachabilityIsSettable) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    struct Case {
        const char* word;
        NetworkReachability value;
    };
    const Case cases[] = {{"none", NetworkReachability::NotReachable},
                          {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
                          {"lan", NetworkReachability::ReachableViaLocalAreaNetwork}};
    // Goes round in a circle: the word is parsed, stored, read back and turned into its name,
    // which must be the same word.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto parsed = parseReachability(c.word);
        ASSERT_TRUE(parsed.has_value());
        Application::setInternetReachability(*parsed);
        EXPECT_EQ(Application::internetReachability(), c.value);
        EXPECT_STREQ(reachabilityName(c.value), c.word);
    }
    // An unknown or empty word gives no value rather than a default, which leaves the caller to
    // report it.
    EXPECT_FALSE(parseReachability("wifi").has_value());
    EXPECT_FALSE(parseReachability("").has_value());
}

TEST_F(ApplicationTest, IdentifierPlatformAndReset) {
    EXPECT_EQ(Application::identifier(), "");
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_TRUE(Application::isHeadless());
    // Moves each value away from its default first; otherwise the checks after the reset would
    // pass even if it did nothing.
    Application::setIdentifier("org.example.other");
    Application::setHeadless(false);
    Application::setInternetReachability(NetworkReachability::NotReachable);
    Application::openURL("https://example.org");
    Application::resetForTests();
    EXPECT_EQ(Application::identifier(), "");
    EXPECT_TRUE(Application::isHeadless());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Application::openedURLs().empty());
}

// The identifier is the game's: the engine takes it from the definition it is made with,
// and one that names none leaves the identifier as it was.
TEST_F(ApplicationTest, IdentifierComesFromTheEngineDefinition) {
    {
        // The identifier outlives this engine: it is kept in Application, and the engine's end
        // does not clear it.
        Engine engine(EngineDef{.applicationId = "org.example.racer"});
        EXPECT_EQ(Application::identifier(), "org.example.racer");
    }
    Engine unnamed;
    EXPECT_EQ(Application::identifier(), "org.example.racer");
}

TEST_F(ApplicationTest, QuitAsksRunningEngineToStopAfterFrame) {
    EXPECT_NO_THROW(Application::quit());  // no engine: nothing to stop
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    // Only raises the request flag. No frame has run here, and the engine object stays usable.
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

// The scheme is compared without regard to case and must have something after it. A leading dash
// is refused because a handler program could read it as an option, and spaces, tabs and newlines
// are refused anywhere in the URL.
TEST(OpenableUrl, OnlyPlainWebAndMailLinks) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/store?id=org.truckgame.truck", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org", true},
        {"", false},
        {"https://", false},
        {"-https://example.org", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=org.truckgame.truck", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/\t", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

/// Runs `argv` and waits for it.
int runAndWait(const std::vector<std::string>& argv) {
    const Result<int> pid = spawnProcess(argv);
    EXPECT_TRUE(testsupport::succeeded(pid));
    // The check above does not end the function, since fatal assertions need a void return type,
    // so a failed start has to leave here before the pid is read.
    if (!pid) return -1;
    EXPECT_GT(*pid, 0);
    // Waiting also reaps the child, which DesktopOpenerReapsEveryHandler relies on when both run
    // in one process: it requires that no children are left.
    int status = 0;
    ::waitpid(*pid, &status, 0);
    // Exit codes run from 0 to 255, so -1 cannot be mistaken for one; it also stands for a child
    // ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpawnProcess, PassesArgumentsVerbatimWithoutShell) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("truck_spawn_" + std::to_string(::getpid()));
    // Shell syntax inside an argument must arrive as plain text.
    const std::string url = "https://example.org/?a=1&b=$(echo injected);echo `echo injected` 'q' \"dq\" *";
    // The script is fixed; the URL reaches it only as a positional argument.
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", url, file.string()}), 0);
    // The script has already exited, so the file is complete. With sh -c the word after the script
    // becomes $0, which makes the URL $1 and the file $2.
    std::ifstream in(file);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url);
    std::filesystem::remove(file);
}

TEST(SpawnProcess, MissingProgramIsAnError) {
    const Result<int> missing = spawnProcess({"/nonexistent/handler", "https://example.org"});
    EXPECT_FALSE(missing);
    // Searches for part of the text because the system's own reason follows it.
    EXPECT_NE(missing.error().find("cannot start /nonexistent/handler"), std::string::npos)
        << missing.error();
    EXPECT_TRUE(testsupport::failedWith(spawnProcess({}), "no program given"));
}

TEST_F(ApplicationTest, DesktopOpenerRefusesUnsafeUrlsAndReportsMissingHandler) {
    Application::setHeadless(false);
    Application::setUrlOpener(Application::desktopUrlOpener("/nonexistent/xdg-open"));
    // Refused before any launch is tried: the logged reason is the kind of link, not the missing
    // handler.
    Application::openURL("--version");
    EXPECT_EQ(
        log->count("Not opening URL --version: only plain http, https and mailto links are handed to the "
                   "desktop"),
        1);
    Application::openURL("https://example.org");
    EXPECT_EQ(
        log->count("Could not open URL https://example.org: cannot start /nonexistent/xdg-open: No such file "
                   "or directory"),
        1);
    // Both were still recorded as opened by the game.
    EXPECT_EQ(Application::openedURLs().size(), 2u);
}

// The process ids of this process's children that are still running or not yet reaped.
std::vector<std::string> childrenLeft() {
    std::vector<std::string> children;
    // Linux lists children under the thread that started them, so the files of all threads are
    // read. A file that cannot be opened, as when a thread has just ended, adds nothing.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        std::string pid;
        while (in >> pid) children.push_back(pid);
    }
    return children;
}

// Each handler is reaped by a thread of its own once it exits, so handlers opened one after
// another leave no zombie behind.
TEST_F(ApplicationTest, DesktopOpenerReapsEveryHandler) {
    ASSERT_TRUE(std::filesystem::exists("/proc/self/task"));
    // A child left by an earlier test would be counted as an unreaped handler below.
    ASSERT_TRUE(childrenLeft().empty());
    Application::setHeadless(false);
    Application::setUrlOpener(Application::desktopUrlOpener("/bin/true"));
    for (int i = 0; i < 8; ++i) Application::openURL("https://example.org/" + std::to_string(i));
    EXPECT_EQ(Application::openedURLs().size(), 8u);
    // Without this check the test could pass because no handler had started, which also leaves no
    // children.
    for (const std::string& line : log->lines())
        EXPECT_EQ(line.find("Could not open URL"), std::string::npos) << line;
    // The handlers end at once; give the reapers up to ten seconds on a loaded machine.
    std::vector<std::string> left = childrenLeft();
    // At most 1000 waits of 10 ms, ten seconds in all; the loop ends as soon as the list is empty.
    for (int wait = 0; wait < 1000 && !left.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = childrenLeft();
    }
    EXPECT_TRUE(left.empty()) << left.size() << " handlers were not reaped";
}

}  // namespace
}  // namespace eng

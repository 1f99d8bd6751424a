// The debug log: plain lines fanned out to every sink, safe from any thread.

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace {

using eng::Log;
using eng::MemoryLogSink;

// Gives each test its own memory sink. The list of sinks belongs to Log and outlives the fixture,
// so the destructor has to take the sink out again or it would collect the lines of later tests.
class LogTest : public ::testing::Test {
public:
    ~LogTest() override { Log::removeSink(memory); }

protected:
    LogTest() { Log::addSink(memory); }
    std::shared_ptr<MemoryLogSink> memory = std::make_shared<MemoryLogSink>();
};

TEST_F(LogTest, FormatsPlainLines) {
    eng::log("Coins {} of {}", 1500, "level 3");
    // A lone string is written as it stands. Its braces are not treated as placeholders, so text
    // from elsewhere can be logged without escaping.
    eng::log(std::string("no {} placeholders here"));
    EXPECT_EQ(memory->lines(),
              (std::vector<std::string>{"Coins 1500 of level 3", "no {} placeholders here"}));
}

TEST_F(LogTest, MarkOpensANewWindow) {
    eng::log("before");
    // The mark hides earlier lines from the SinceMark queries but does not delete them: count
    // still finds "before".
    memory->mark();
    eng::log("after");
    eng::log("after");
    EXPECT_FALSE(memory->containsSinceMark("before"));
    EXPECT_TRUE(memory->containsSinceMark("after"));
    EXPECT_EQ(memory->linesSinceMark(), (std::vector<std::string>{"after", "after"}));
    EXPECT_EQ(memory->count("after"), 2);
    EXPECT_EQ(memory->count("before"), 1) << "count looks at the whole history";
    memory->clear();
    EXPECT_TRUE(memory->lines().empty());
    EXPECT_TRUE(memory->linesSinceMark().empty());
}

TEST_F(LogTest, EverySinkGetsEveryLineUntilRemoved) {
    auto second = std::make_shared<MemoryLogSink>();
    Log::addSink(second);
    eng::log("both");
    // Removal takes effect at once, so the next line reaches the fixture's sink alone.
    Log::removeSink(second);
    eng::log("first only");
    EXPECT_EQ(second->lines(), (std::vector<std::string>{"both"}));
    EXPECT_EQ(memory->lines(), (std::vector<std::string>{"both", "first only"}));
}

/// A sink that takes warnings and errors only, as the console does without --verbose.
class WarningsAndUp final : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    // Relies on the order of the LogLevel values, with Debug below Warning and Error above it.
    bool accepts(eng::LogLevel level) const override { return level >= eng::LogLevel::Warning; }
    std::vector<std::string> lines;
};

// A sink that takes only some levels (the console without --verbose) gets only those; the
// others still get every line, with the same text.
TEST_F(LogTest, ASinkTakesOnlyTheLevelsItAccepts) {
    auto console = std::make_shared<WarningsAndUp>();
    Log::addSink(console);
    eng::log("debug {}", 1);
    eng::logWarning("warning {}", 2);
    eng::logError("error {}", 3);
    Log::write(eng::LogLevel::Debug, "debug 4");
    Log::removeSink(console);
    EXPECT_EQ(console->lines, (std::vector<std::string>{"warning 2", "error 3"}));
    EXPECT_EQ(memory->lines(), (std::vector<std::string>{"debug 1", "warning 2", "error 3", "debug 4"}));
    EXPECT_FALSE(eng::StdoutLogSink(eng::LogLevel::Warning).accepts(eng::LogLevel::Debug));
    EXPECT_TRUE(eng::StdoutLogSink(eng::LogLevel::Warning).accepts(eng::LogLevel::Error));
    EXPECT_TRUE(eng::StdoutLogSink().accepts(eng::LogLevel::Debug));
}

// Lines logged before the sinks that want them are set are kept and handed on later, in
// order and at their levels: a sink that takes warnings only still gets only the warnings.
TEST_F(LogTest, AHeldSinkHandsItsLinesOnAtTheirLevels) {
    auto held = std::make_shared<eng::HeldLogSink>();
    // The fixture's sink is taken out so that the three lines reach the held sink first and
    // nothing arrives in memory directly.
    Log::removeSink(memory);
    Log::addSink(held);
    eng::log("opening {}", 1);
    eng::logWarning("no vsync {}", 2);
    eng::logError("failed {}", 3);
    // The held sink leaves the list before it hands its lines on, and the real sinks are added
    // before that call, since they are the ones that receive them.
    Log::removeSink(held);
    EXPECT_TRUE(memory->lines().empty());

    auto console = std::make_shared<WarningsAndUp>();
    Log::addSink(memory);
    Log::addSink(console);
    held->handOn();
    eng::log("later");
    held->handOn();  // handed on once: nothing is left to give
    Log::removeSink(console);
    EXPECT_EQ(memory->lines(), (std::vector<std::string>{"opening 1", "no vsync 2", "failed 3", "later"}));
    EXPECT_EQ(console->lines, (std::vector<std::string>{"no vsync 2", "failed 3"}));
}

TEST_F(LogTest, FileSinkAppendsLines) {
    const std::string path = ::testing::TempDir() + "core_log_test.txt";
    // The sink appends, so a file left by an earlier run would add lines in front of the expected
    // ones.
    std::remove(path.c_str());
    {
        auto file = std::make_shared<eng::FileLogSink>(path);
        ASSERT_TRUE(file->ok());
        Log::addSink(file);
        eng::log("first");
        eng::log("second");
        // With the sink removed from Log, the end of the block gives up the test's last pointer to
        // it before the file is opened a second time.
        Log::removeSink(file);
    }
    {
        auto again = std::make_shared<eng::FileLogSink>(path);
        // Written straight to the sink and not through Log. The first two lines must still be
        // there afterwards, which shows that opening does not truncate.
        again->write("third");
    }
    std::ifstream in(path);
    std::string a, b, c, extra;
    std::getline(in, a);
    std::getline(in, b);
    std::getline(in, c);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
    EXPECT_EQ(c, "third");
    // A fourth read has to fail, so nothing was written beyond the three lines.
    EXPECT_FALSE(std::getline(in, extra));
    std::remove(path.c_str());
}

TEST_F(LogTest, UnwritableFileSinkIsReportedNotFatal) {
    eng::FileLogSink sink("/nonexistent-dir/log.txt");
    EXPECT_FALSE(sink.ok());
    sink.write("dropped");  // must not crash
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    constexpr int kThreads = 8, kLines = 500;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) eng::log("thread {} line {}", t, i);
        });
    // The lines are read only after every thread has ended, so all 8 * 500 = 4000 must be present.
    for (auto& th : threads) th.join();
    const auto lines = memory->lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    // Holds, for each thread, the line number expected next. Lines of different threads may
    // interleave freely, but within one thread the numbers must run 0, 1, 2 and so on without a
    // gap.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int t = -1, i = -1;
        // Both numbers must parse. A line broken up by another thread's text would be caught here
        // or by the order check below.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        EXPECT_EQ(i, next[static_cast<size_t>(t)]++) << "each thread's lines stay in order";
    }
}

}  // namespace

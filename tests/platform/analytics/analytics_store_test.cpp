// The analytics SDK's local store: events and user properties kept in the data directory,
// with values bound as parameters, and an unusable file left untouched.

#include "platform/analytics/analytics_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes events and user properties to the analytics store and reads them back, from disk, from
// memory and after a failed open. Tests that touch the disk get a directory of their own, removed
// before and after, so that nothing from an earlier run is read. Opening gives a usable store in
// each case here; message() is empty on success and names the file when it couldn't be used.
struct TempDir {
    // The process id keeps parallel runs apart, and the test name keeps tests within one process
    // apart.
    fs::path path =
        fs::temp_directory_path() / ("analytics_store_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers but creates nothing, so a store opened here has to make the directory
    // itself.
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

using AnalyticsSdk::AnalyticsStore;

TEST(AnalyticsStore, EventsAndPropertiesOutliveTheProcessThatWroteThem) {
    TempDir dir;
    {
        // Owned by the inner block, so the store is closed before the second open and the events
        // must come from the file.
        auto store = AnalyticsStore::open(dir.path);
        ASSERT_EQ(store->message(), "");
        store->addEvent("GameplayLevel_2Started", "RacingMode2_started", "Started");
        store->addEvent("GameplayLevel_2Failed", "RacingMode2_Failed", "Failed");
        store->setUserProperty("RacingMode2_started", "Started");
        // Setting the same property again replaces its value, whereas events add up.
        store->setUserProperty("RacingMode2_started", "Again");
    }
    auto reopened = AnalyticsStore::open(dir.path);
    const auto events = reopened->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text(), "GameplayLevel_2Started RacingMode2_started=Started");
    EXPECT_EQ(events[1].text(), "GameplayLevel_2Failed RacingMode2_Failed=Failed");
    EXPECT_FALSE(events[0].recordedAt.empty());
    const auto props = reopened->userProperties();
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0].value, "Again");
}

TEST(AnalyticsStore, QuotesAndSqlInValuesAreStoredAsText) {
    auto store = AnalyticsStore::openInMemory();
    // Pasted into a statement, this would end the string and drop the table; the second event and
    // the count of 2 show that the table is still there.
    const std::string hostile = "x'); DROP TABLE events; --";
    store->addEvent(hostile, "p\"q", "v\n");
    store->addEvent("after", "p", "v");
    const auto events = store->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, hostile);
    EXPECT_EQ(events[0].value, "v\n");
}

TEST(AnalyticsStore, AFileThatIsNoDatabaseIsLeftAsItIsAndTheRunKeepsEventsInMemory) {
    TempDir dir;
    // Needed here because an ofstream doesn't create missing directories.
    fs::create_directories(dir.path);
    const fs::path file = dir.path / AnalyticsStore::kFileName;
    { std::ofstream(file) << "this is not a database, but somebody's data"; }
    auto store = AnalyticsStore::open(dir.path);
    EXPECT_NE(store->message().find(file.string()), std::string::npos) << store->message();
    store->addEvent("e", "p", "v");
    EXPECT_EQ(store->events().size(), 1u);
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Neither the failed open nor the event added after it may have written to the file.
    EXPECT_EQ(content, "this is not a database, but somebody's data");
}

}  // namespace

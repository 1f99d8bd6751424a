// The analytics SDK's calls from several threads at once: every record kept, none torn.

#include "platform/analytics/analytics_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Calls the process-wide AnalyticsSdk functions and counts what reaches the store. Records logged
// before a collection choice is made are held; switching collection on stores them, and switching
// it off discards them. That state is global, so each test calls resetForTests() at both ends to
// keep its records out of the next one.
TEST(AnalyticsSdk, EventsLoggedFromSeveralThreadsAreAllStored) {
    AnalyticsSdk::resetForTests();
    AnalyticsSdk::useStore(AnalyticsSdk::AnalyticsStore::openInMemory());
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread rewrites its own key 50 times, so 200 calls leave 4 properties,
                // while all 200 events stay separate.
                AnalyticsSdk::setUserProperty("thread" + std::to_string(t), std::to_string(i));
                AnalyticsSdk::logEvent("Event", "thread" + std::to_string(t), std::to_string(i));
                // One thread switches collection on half-way: what was held is stored then.
                if (t == 0 && i == kEach / 2) AnalyticsSdk::setAnalyticsCollectionEnabled(true);
            }
        });
    }
    for (auto& th : threads) th.join();
    // Thread 0 has already switched collection on at i = 25. Doing it again must not store held
    // records twice, or the exact count below fails.
    AnalyticsSdk::setAnalyticsCollectionEnabled(true);
    size_t events = 0, properties = 0;
    AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& s) {
        events = s.events().size();
        properties = s.userProperties().size();
    });
    EXPECT_EQ(events, static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(properties, static_cast<size_t>(kThreads));
    AnalyticsSdk::resetForTests();
}

TEST(AnalyticsSdk, OnceCollectionIsSwitchedOffRecordsAreDropped) {
    AnalyticsSdk::resetForTests();
    AnalyticsSdk::logEvent("Held", "p", "v");
    AnalyticsSdk::setAnalyticsCollectionEnabled(false);
    AnalyticsSdk::logEvent("Dropped", "p", "v");
    // Starts at a value the store cannot give here, so a callback that never ran would fail the
    // check instead of passing as zero.
    size_t events = 99;
    AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& s) { events = s.events().size(); });
    EXPECT_EQ(events, 0u);
    EXPECT_EQ(AnalyticsSdk::heldRecords(), 0u);
    AnalyticsSdk::resetForTests();
}

}  // namespace

// Notices for the player: posted from anywhere, picked up by the UI layout, shown for ten
// seconds of real time from the first frame that shows them, never twice at once.

#include "engine/core/core.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::Notices;

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override { Notices::clear(); }
    void TearDown() override { Notices::clear(); }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.step(1.0 / 60);
    }

    eng::Engine engine;
};

TEST_F(NoticesTest, APostedNoticeIsInTheLayoutForTenSecondsOfRealTime) {
    Notices::post("Preferences store /x/prefs.sqlite3 is damaged");
    engine.step(1.0 / 60);
    EXPECT_EQ(eng::layoutUi(engine).notices,
              std::vector<std::string>{"Preferences store /x/prefs.sqlite3 is damaged"});
    eng::Time::setTimeScale(0.0f);  // a paused game still shows it, and still counts it down
    seconds(9.9);
    EXPECT_EQ(eng::layoutUi(engine).notices.size(), 1u);
    seconds(0.2);
    EXPECT_TRUE(eng::layoutUi(engine).notices.empty());
    eng::Time::setTimeScale(1.0f);
}

TEST_F(NoticesTest, PostedBeforeAnyFrameItWaitsForTheFirstOneShowingIt) {
    Notices::post("early");
    seconds(30);  // no layout asked for it yet
    EXPECT_EQ(eng::layoutUi(engine).notices, std::vector<std::string>{"early"});
}

TEST_F(NoticesTest, AnEqualNoticeIsNotShownTwiceAndOnlyTheNewestThreeShow) {
    for (const char* text : {"a", "b", "a", "c", "d"}) Notices::post(text);
    EXPECT_EQ(eng::layoutUi(engine).notices, (std::vector<std::string>{"b", "c", "d"}));
}

// The store reports from whatever thread saves; every distinct notice arrives once.
TEST_F(NoticesTest, PostedFromManyThreadsWhileFramesLayOutEachArrivesOnce) {
    constexpr int kThreads = static_cast<int>(Notices::kMaxShown);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Notices::post("notice " + std::to_string(t));
        });
    for (int frame = 0; frame < 50; ++frame) {
        engine.step(1.0 / 60);
        (void)eng::layoutUi(engine);
    }
    for (auto& thread : threads) thread.join();
    auto shown = eng::layoutUi(engine).notices;
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"notice 0", "notice 1", "notice 2"}));
}

}  // namespace

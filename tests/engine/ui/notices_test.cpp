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

struct BoxPlaceCase {
    const char* what;
    std::vector<Notices::Area> controls;
    float expectedY;
};

TEST(NoticesBoxPlaceTest, TheBoxGoesAsLowAsItCanWithoutCoveringAControl) {
    // A 600 x 60 box on a 1280 x 720 screen, 12 from the edges: x 340..940, at the bottom y 648.
    const glm::vec2 size{600, 60}, screen{1280, 720};
    const BoxPlaceCase cases[] = {
        {"nothing in the way", {}, 648},
        {"buttons in the corners only", {{{0, 600}, {300, 700}}, {{1000, 600}, {1280, 700}}}, 648},
        {"a button above the bottom margin", {{{590, 598}, {690, 642}}}, 648},
        {"a button in the bottom middle", {{{590, 640}, {690, 700}}}, 580},
        {"a row at the bottom and one above it", {{{300, 640}, {1000, 700}}, {{300, 540}, {1000, 600}}}, 480},
        {"a wide button touching only the box's side", {{{940, 600}, {1280, 720}}}, 648},
    };
    for (const BoxPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 at = Notices::boxPlace(size, screen, 12, c.controls);
        EXPECT_FLOAT_EQ(at.x, 340);
        EXPECT_FLOAT_EQ(at.y, c.expectedY);
        for (const Notices::Area& a : c.controls)
            EXPECT_FALSE(at.x < a.max.x && at.x + size.x > a.min.x && at.y < a.max.y &&
                         at.y + size.y > a.min.y);
    }
}

TEST(NoticesBoxPlaceTest, WithNoRoomAnywhereTheBoxStaysAtTheBottom) {
    const std::vector<Notices::Area> everywhere{{{0, 0}, {1280, 720}}};
    EXPECT_EQ(Notices::boxPlace({600, 60}, {1280, 720}, 12, everywhere), glm::vec2(340, 648));
}

}  // namespace

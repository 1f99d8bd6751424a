// The SDKs' notification thread: notifications run on the main thread, in the frame they
// fall due, in the order they fall due (ties in the order scheduled).

#include "engine/core/core.h"
#include "platform/sdk/callback_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(CallbackThread, NotificationsRunOnTheMainThreadInTheFrameTheyFallDueInDueOrder) {
    eng::Engine engine;
    sdk::CallbackThread thread(
        [&engine](std::function<void()> fn) { engine.postToMainThread(std::move(fn)); });
    struct Hook : eng::EngineSystem {
        sdk::CallbackThread* t = nullptr;
        eng::Engine* e = nullptr;
        void beginFrame() override { t->deliverDue(e->unscaledTimeTicks()); }
    };
    auto hook = std::make_shared<Hook>();
    hook->t = &thread;
    hook->e = &engine;
    engine.addSystem(hook);

    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, std::int64_t>> ran;  // (label, frame)
    bool allOnMain = true;
    auto note = [&](int label) {
        return [&, label] {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            ran.emplace_back(label, engine.frameCount());
        };
    };
    const eng::Ticks t0 = engine.unscaledTimeTicks();
    thread.schedule(t0 + eng::secondsToTicks(0.1), note(3));
    thread.schedule(t0 + eng::secondsToTicks(0.05), note(1));
    thread.schedule(t0 + eng::secondsToTicks(0.05), note(2));
    for (int i = 0; i < 12; ++i) engine.step(kFrame);

    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 2);
    EXPECT_EQ(ran[2].first, 3);
    // 0.05 s is three frames: handed over at the start of the fourth, run before its Update.
    EXPECT_EQ(ran[0].second, 4);
    EXPECT_EQ(ran[2].second, 7);
    EXPECT_EQ(thread.pending(), 0u);
}

}  // namespace

namespace {

TEST(CallbackThread, ManyNotificationsOverManyFramesArriveOnceEachInDueOrder) {
    eng::Engine engine;
    sdk::CallbackThread thread(
        [&engine](std::function<void()> fn) { engine.postToMainThread(std::move(fn)); });
    std::vector<int> ran;
    // Scheduled out of order: label i falls due at tick (i * 7919) % 500 ms.
    constexpr int kCount = 500;
    std::vector<std::pair<eng::Ticks, int>> expected;
    for (int i = 0; i < kCount; ++i) {
        const eng::Ticks due = eng::secondsToTicks(((i * 7919) % 500) / 1000.0);
        expected.emplace_back(due, i);
        thread.schedule(due, [&ran, i] { ran.push_back(i); });
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int frame = 0; frame < 40; ++frame) {
        thread.deliverDue(engine.unscaledTimeTicks());
        engine.step(kFrame);
    }
    ASSERT_EQ(ran.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ran[i], expected[i].second) << i;
}

}  // namespace

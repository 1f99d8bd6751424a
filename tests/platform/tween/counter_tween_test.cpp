// The counter: 0 at once, the number at the end with thousands separators, one callback.

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "platform/tween/counter_tween.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Runs counters on text labels by stepping the engine a sixtieth of a second at a time, so a
// duration is an exact number of frames. count() puts a CounterTween on the label's object and
// shows 0 at once; each step then raises the number until the target is shown and the callback
// runs. The tests stop one frame short of the end and then take that frame, which pins down when a
// count finishes. formatThousands() is checked on its own.
constexpr double kFrame = 1.0 / 60.0;

class CounterTweenTest : public ::testing::Test {
protected:
    eng::Engine engine;
    // Initialised from the engine, so it must be declared after it.
    eng::Text& label = engine.createObject("Earning").addComponent<eng::Text>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

TEST_F(CounterTweenTest, CountsUpAndCallsBackOnceAtTheEnd) {
    int done = 0;
    std::vector<int> seen;
    CounterTween::count(label, 1500, 2.0f, [&] { ++done; });
    EXPECT_EQ(label.text(), "0");
    // 2 s are 120 frames, so this stops one short of the end.
    for (int i = 0; i < 119; ++i) {
        frames(1);
        seen.push_back(std::stoi([&] {
            std::string t = label.text();
            // std::stoi stops at a comma and would read "1,234" as 1.
            std::erase(t, ',');
            return t;
        }()));
    }
    EXPECT_EQ(done, 0);
    EXPECT_LT(seen.back(), 1500);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Index 59 is the state after 60 frames. An even count moves 1500 / 120 = 12.5 a frame, so the
    // tolerance is just over one frame.
    EXPECT_NEAR(seen[59], 750, 15);  // halfway at one second
    frames(1);                       // two seconds
    EXPECT_EQ(label.text(), "1,500");
    EXPECT_EQ(done, 1);
    frames(60);
    EXPECT_EQ(label.text(), "1,500");
    EXPECT_EQ(done, 1);
}

TEST_F(CounterTweenTest, FollowsScaledTime) {
    int done = 0;
    CounterTween::count(label, 800, 2.0f, [&] { ++done; });
    engine.setTimeScale(0.0f);
    frames(300);
    EXPECT_EQ(label.text(), "0");
    engine.setTimeScale(0.5f);
    // At half speed 2 s take 240 frames; the 300 frames at scale 0 must not have counted.
    frames(239);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(label.text(), "800");
    EXPECT_EQ(done, 1);
}

TEST_F(CounterTweenTest, StopsForGoodWhenItsObjectGoesAway) {
    int done = 0;
    CounterTween::count(label, 500, 2.0f, [&] { ++done; });
    frames(30);
    label.gameObject().setActive(false);
    frames(200);
    label.gameObject().setActive(true);
    // More than the 120 frames of a whole count, so one that resumed, or started over, would have
    // finished by now.
    frames(200);
    EXPECT_EQ(done, 0);
    EXPECT_NE(label.text(), "500");

    auto& other = engine.createObject("Bonus").addComponent<eng::Text>();
    CounterTween::count(other, 200, 1.0f, [&] { ++done; });
    frames(10);
    engine.destroy(other.gameObject());
    // The label is gone, so only the callback counter can still be checked.
    frames(120);
    EXPECT_EQ(done, 0);
}

TEST_F(CounterTweenTest, ThreeCountsRunTogether) {
    auto& bonus = engine.createObject("Bonus").addComponent<eng::Text>();
    auto& rewards = engine.createObject("Rewards").addComponent<eng::Text>();
    std::vector<std::string> order;
    CounterTween::count(label, 800, 2.0f, [&] { order.push_back("Earning"); });
    CounterTween::count(bonus, 200, 2.0f, [&] { order.push_back("Bonus"); });
    CounterTween::count(rewards, 500, 2.0f, [&] { order.push_back("Rewards"); });
    frames(120);
    EXPECT_EQ(label.text(), "800");
    EXPECT_EQ(bonus.text(), "200");
    EXPECT_EQ(rewards.text(), "500");
    // All three end in the same frame, and their callbacks run in the order the counts were
    // started.
    EXPECT_EQ(order, (std::vector<std::string>{"Earning", "Bonus", "Rewards"}));
}

TEST_F(CounterTweenTest, RestartOnTheSameLabelReplacesTheCount) {
    int first = 0, second = 0;
    CounterTween::count(label, 1500, 2.0f, [&] { ++first; });
    frames(60);
    // The reference is used again after the count has ended, so a finished counter must stay on
    // its object.
    CounterTween& c = CounterTween::count(label, 300, 1.0f, [&] { ++second; });
    EXPECT_EQ(label.text(), "0");
    EXPECT_EQ(label.gameObject().getComponents<CounterTween>().size(), 1u);
    frames(60);
    EXPECT_EQ(label.text(), "300");
    // The replaced count had one second left, which has now passed without its callback.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(c.running());
}

TEST_F(CounterTweenTest, SceneFieldsAndPlay) {
    auto& host = engine.createObject("Counter");
    auto& text = host.addComponent<eng::Text>();
    auto& c = host.addComponent<CounterTween>();
    c.to = 12000;
    c.duration = 0.5f;
    c.Play();  // no label set: the Text on its own object
    // 0.5 s, the whole duration.
    frames(30);
    EXPECT_EQ(text.text(), "12,000");
}

TEST(FormatThousands, GroupsOfThree) {
    struct Case {
        long long n;
        const char* text;
    };
    // The minus sign is not part of a group, so -999 gets no comma. LLONG_MIN has no positive
    // counterpart in long long, so negating it to format the digits would overflow.
    for (const Case c :
         {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1500, "1,500"},
          Case{12345, "12,345"}, Case{1234567, "1,234,567"}, Case{-1500, "-1,500"}, Case{-999, "-999"},
          Case{LLONG_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(formatThousands(c.n), c.text) << c.n;
}

}  // namespace

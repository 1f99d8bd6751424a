#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60;

/// Writes what game code reads for one key in every Update: held, down, up as "HDU" / "-".
class KeyProbe : public Component {
    ENG_COMPONENT(KeyProbe)
public:
    int code = KeyCode::Escape;
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        s += Input::getKey(code) ? 'H' : '-';
        s += Input::getKeyDown(code) ? 'D' : '-';
        s += Input::getKeyUp(code) ? 'U' : '-';
        frames.push_back(s);
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        engine.addSystem(input);
        probe = &engine.createObject("Probe").addComponent<KeyProbe>();
    }

    Engine engine;
    std::shared_ptr<InputSystem> input = std::make_shared<InputSystem>();
    KeyProbe* probe = nullptr;
};

TEST_F(InputSystemTest, KeyCodes) {
    EXPECT_EQ(KeyCode::Escape, 27);
    EXPECT_EQ(KeyCode::Space, 32);
    EXPECT_EQ(KeyCode::W, 'w');
    EXPECT_EQ(KeyCode::H, 104);
    EXPECT_EQ(KeyCode::UpArrow, 273);
    EXPECT_EQ(KeyCode::DownArrow, 274);
    EXPECT_EQ(KeyCode::RightArrow, 275);
    EXPECT_EQ(KeyCode::LeftArrow, 276);
}

/// Events queued before each frame, and what the probe reads in that frame.
struct KeyScript {
    const char* name;
    std::vector<std::vector<std::string>> before;  ///< per frame: "down", "up", "tap", "release"
    std::vector<std::string> reads;
};

void PrintTo(const KeyScript& c, std::ostream* os) { *os << c.name; }

class KeyScriptTest : public InputSystemTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeyScriptTest, FrameStateFollowsQueuedEvents) {
    const KeyScript& script = GetParam();
    for (const auto& events : script.before) {
        for (const std::string& e : events) {
            if (e == "down") input->queueKeyDown(KeyCode::Escape);
            if (e == "up") input->queueKeyUp(KeyCode::Escape);
            if (e == "tap") input->pressKeyForOneFrame(KeyCode::Escape);
            if (e == "release") input->queueReleaseAll();
        }
        engine.step(kFrame);
    }
    EXPECT_EQ(probe->frames, script.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScriptTest,
    ::testing::Values(
        KeyScript{"PressedForOneFrame", {{}, {"tap"}, {}, {}}, {"---", "HD-", "--U", "---"}},
        KeyScript{"HeldKeyReadsDownOnceThenHeld",
                  {{"down"}, {}, {}, {"up"}, {}},
                  {"HD-", "H--", "H--", "--U", "---"}},
        KeyScript{"RepeatWhileHeldIsNotANewPress", {{"down"}, {"down"}, {"up"}}, {"HD-", "H--", "--U"}},
        KeyScript{"UpWithoutDownIsIgnored", {{"up"}, {}}, {"---", "---"}},
        // Down and up between the same two frames: held for that one frame, released in the
        // next, so code that reads the held key sees a quick tap too.
        KeyScript{"QuickTapBetweenFrames", {{"down", "up"}, {}, {}}, {"HD-", "--U", "---"}},
        // Pressed again before the frame: it stays held, and the release comes with a real up.
        KeyScript{
            "TapThenPressAgainBetweenFrames", {{"down", "up", "down"}, {}, {"up"}}, {"HD-", "H--", "--U"}},
        // The first press is released and the second pressed before the second frame: both show.
        KeyScript{"TwoOneFramePressesInARow", {{"tap"}, {"tap"}, {}}, {"HD-", "HDU", "--U"}},
        KeyScript{"ReleaseAllLetsGo", {{"down"}, {"release"}, {}}, {"HD-", "--U", "---"}}),
    [](const ::testing::TestParamInfo<KeyScript>& p) { return std::string(p.param.name); });

TEST_F(InputSystemTest, KeysAreIndependent) {
    input->queueKeyDown(KeyCode::UpArrow);
    input->pressKeyForOneFrame(KeyCode::Escape);
    engine.step(kFrame);
    EXPECT_TRUE(Input::getKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    engine.step(kFrame);
    EXPECT_TRUE(Input::getKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}

TEST_F(InputSystemTest, QueuedEventsWaitForNextFrame) {
    // The frame's state does not change when an event is queued, only when a frame starts.
    input->queueKeyDown(KeyCode::Space);
    engine.step(kFrame);
    input->queueKeyUp(KeyCode::Space);
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    engine.step(kFrame);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
}

TEST_F(InputSystemTest, PointerDownHeldUp) {
    input->queuePointerMove({10, 20});
    engine.step(kFrame);
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 20));
    EXPECT_FALSE(Input::getPointer());

    input->queuePointerDown({30, 40});
    engine.step(kFrame);
    EXPECT_TRUE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointer());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(30, 40));

    input->queuePointerMove({35, 45});
    engine.step(kFrame);
    EXPECT_FALSE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointer());

    input->queuePointerUp({36, 46});
    engine.step(kFrame);
    EXPECT_TRUE(Input::getPointerUp());
    EXPECT_FALSE(Input::getPointer());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(36, 46));

    engine.step(kFrame);
    EXPECT_FALSE(Input::getPointerUp());
}

TEST(InputWithoutSystem, ReadsNothingPressed) {
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));  // no engine at all
    Engine engine;                                 // an engine without an input system
    engine.step(kFrame);
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::getPointer());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// What a frame applied, queued again on another input system frame by frame, gives game code
// the same keys, pointer and controller in every frame (a replay's input).
TEST(InputReplayTest, AppliedEventsQueuedAgainGiveTheSameFrames) {
    const auto play = [](const std::function<void(InputSystem&, int frame)>& feed,
                         std::vector<std::vector<InputEvent>>* applied) {
        Engine engine;
        auto input = std::make_shared<InputSystem>();
        engine.addSystem(input);
        auto* probe = &engine.createObject("Probe").addComponent<KeyProbe>();
        probe->code = KeyCode::Space;
        std::vector<std::string> seen;
        for (int frame = 0; frame < 8; ++frame) {
            feed(*input, frame);
            engine.step(kFrame);
            if (applied) applied->push_back(input->appliedEvents());
            seen.push_back(probe->frames.back() + (input->pointer() ? " P" : " -") +
                           std::to_string(input->padAxis(PadAxis::LeftX)));
        }
        return seen;
    };
    std::vector<std::vector<InputEvent>> recorded;
    const auto original = play(
        [](InputSystem& in, int frame) {
            if (frame == 1) in.pressKeyForOneFrame(KeyCode::Space);
            if (frame == 3) {
                in.queueKeyDown(KeyCode::Space);
                in.queueKeyUp(KeyCode::Space);  // a tap between two frames
                in.queuePointerDown({3, 4});
            }
            if (frame == 4) in.queuePadAxis("pad", PadAxis::LeftX, 0.75f);
            if (frame == 6) in.queueReleaseAll();
        },
        &recorded);
    ASSERT_EQ(recorded.size(), 8u);
    EXPECT_TRUE(recorded[0].empty());
    EXPECT_EQ(recorded[1].size(), 2u) << "the press and its release one frame later";
    const auto again = play(
        [&](InputSystem& in, int frame) {
            for (const InputEvent& e : recorded[static_cast<size_t>(frame)]) in.queueEvent(e);
        },
        nullptr);
    EXPECT_EQ(again, original);
    EXPECT_NE(original[1], original[0]) << "the script did press something";
}

}  // namespace
}  // namespace eng

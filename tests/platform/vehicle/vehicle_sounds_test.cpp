// The truck's sounds follow what the truck does on the test track: the motor's note with
// engine speed and throttle, the squeal with hard braking at speed, the beeper with reverse;
// and its voices play while it is active and stop when it is not.

#include "tests/platform/vehicle/test_track.h"

#include "engine/audio/audio.h"

#include <algorithm>

namespace {

using track_test::TestTrack;

/// Counts the sounds made by code that are playing.
class CountingBackend final : public eng::AudioBackend {
public:
    bool init() override { return true; }
    void shutdown() override {}
    eng::VoiceId play(const eng::AudioClip&, float, bool) override { return ++last; }
    eng::VoiceId playProcedural(std::shared_ptr<eng::ProceduralSound> sound, float) override {
        playing.push_back(++last);
        sounds.push_back(std::move(sound));
        return last;
    }
    void stop(eng::VoiceId v) override { std::erase(playing, v); }
    void setVolume(eng::VoiceId, float) override {}
    void setMasterVolume(float) override {}

    std::vector<eng::VoiceId> playing;
    std::vector<std::shared_ptr<eng::ProceduralSound>> sounds;
    eng::VoiceId last = 0;
};

class VehicleSoundsTest : public TestTrack {
protected:
    void SetUp() override {
        eng::Audio::setBackend(backend);
        TestTrack::SetUp();
        sounds = &truck().addComponent<VehicleSounds>();
        seconds(1);
    }
    void TearDown() override { eng::Audio::setBackend(nullptr); }

    std::shared_ptr<CountingBackend> backend = std::make_shared<CountingBackend>();
    VehicleSounds* sounds = nullptr;
};

TEST_F(VehicleSoundsTest, TheMotorsNoteRisesWithEngineSpeedAndThrottle) {
    const float idlePitch = sounds->motor().frequency();
    const float idleLevel = sounds->motor().level();
    EXPECT_NEAR(idlePitch, controller().idleRpm / 60.0f * 3.0f, 0.5f)
        << "six cylinders, three firings a turn";

    controller().setInput(1, 0, 0);
    seconds(3);
    EXPECT_GT(controller().rpm(), controller().idleRpm + 300.0f);
    EXPECT_GT(sounds->motor().frequency(), idlePitch * 1.3f);
    EXPECT_GT(sounds->motor().level(), idleLevel + 0.3f);
    const float pulling = sounds->motor().level();
    EXPECT_GT(sounds->motor().load(), 0.5f);

    controller().setInput(0, 0, 0);  // off the throttle, still rolling
    frames(2);
    EXPECT_LT(sounds->motor().level(), pulling);
    EXPECT_LT(sounds->motor().load(), 0.1f);
}

TEST_F(VehicleSoundsTest, TheTyresSquealOnlyWhenBrakingHardAtSpeed) {
    controller().setInput(1, 0, 0);
    until([&] { return controller().speedKmh() >= 50.0f; }, 30.0);
    EXPECT_EQ(sounds->squeal().level(), 0.0f) << "driving";

    controller().setInput(0, 0.3f, 0);
    frames(10);
    EXPECT_EQ(sounds->squeal().level(), 0.0f) << "a light brake";

    controller().setInput(0, 1, 0);
    frames(10);
    EXPECT_GT(sounds->squeal().level(), 0.5f) << "a hard brake at speed";

    until([&] { return controller().speedKmh() < 1.0f; }, 30.0);
    EXPECT_EQ(sounds->squeal().level(), 0.0f) << "stopped";
}

TEST_F(VehicleSoundsTest, TheBeeperSoundsWhileReverseIsIn) {
    EXPECT_FALSE(sounds->beeper().on());
    // The keyboard's brake held at a standstill puts the truck into reverse.
    input->queueKeyDown(eng::KeyCode::DownArrow);
    const double took = until([&] { return controller().gear() < 0; }, 5.0);
    ASSERT_GE(took, 0.0) << "the truck never went into reverse";
    frames(1);
    EXPECT_TRUE(sounds->beeper().on());

    input->queueKeyUp(eng::KeyCode::DownArrow);
    input->queueKeyDown(eng::KeyCode::UpArrow);
    until([&] { return controller().gear() > 0; }, 5.0);
    frames(1);
    EXPECT_FALSE(sounds->beeper().on());
}

TEST_F(VehicleSoundsTest, ItsVoicesPlayWhileTheTruckIsActiveAndStopWhenItIsNot) {
    EXPECT_EQ(backend->playing.size(), 3u);
    truck().setActive(false);  // a failed level hides the truck
    EXPECT_TRUE(backend->playing.empty());
    truck().setActive(true);
    EXPECT_EQ(backend->playing.size(), 3u);
}

}  // namespace

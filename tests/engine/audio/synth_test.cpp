// Sounds made by code, rendered as the audio thread would and measured: pitch from the
// rate of zero crossings, loudness from the RMS, brightness from the share of fast change.

#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr int kRate = 44100;

/// `seconds` of `sound`, rendered in blocks of 512 as the mixer asks for them.
std::vector<float> render(ProceduralSound& sound, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t at = 0; at < out.size(); at += 512)
        sound.render(out.data() + at, static_cast<int>(std::min<size_t>(512, out.size() - at)), kRate);
    return out;
}

float rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

/// Zero crossings a second of a smoothed copy (the smoothing keeps noise from counting).
float crossingsPerSecond(const std::vector<float>& s) {
    int crossings = 0;
    float smooth = 0, previous = 0;
    for (float x : s) {
        smooth += (x - smooth) * 0.2f;
        if ((smooth >= 0) != (previous >= 0)) ++crossings;
        previous = smooth;
    }
    return static_cast<float>(crossings) * kRate / static_cast<float>(s.size());
}

/// RMS of the sample-to-sample change over the RMS: higher for brighter sounds.
float brightness(const std::vector<float>& s) {
    std::vector<float> d(s.size() - 1);
    for (size_t i = 1; i < s.size(); ++i) d[i - 1] = s[i] - s[i - 1];
    return rms(d) / std::max(rms(s), 1e-6f);
}

/// The motor after its glide has settled at these parameters.
std::vector<float> motor(float hz, float level, float load) {
    MotorNote note;
    note.setFrequency(hz);
    note.setLevel(level);
    note.setLoad(load);
    render(note, 0.5);
    return render(note, 1.0);
}

TEST(MotorNoteTest, PitchFollowsTheFiringFrequency) {
    const float low = crossingsPerSecond(motor(35, 0.8f, 0.0f));
    const float high = crossingsPerSecond(motor(115, 0.8f, 0.0f));
    EXPECT_GT(high, low * 2.0f) << low << " " << high;
}

TEST(MotorNoteTest, LoudnessFollowsTheLevelAndLoadBrightensIt) {
    EXPECT_EQ(rms(motor(50, 0.0f, 0.0f)), 0.0f);
    const float quiet = rms(motor(50, 0.3f, 0.0f));
    const float loud = rms(motor(50, 0.9f, 0.0f));
    EXPECT_GT(quiet, 0.01f);
    EXPECT_GT(loud, quiet * 2.0f);
    EXPECT_GT(brightness(motor(50, 0.8f, 1.0f)), brightness(motor(50, 0.8f, 0.0f)) * 1.2f);
}

TEST(MotorNoteTest, AChangeOfParametersGlidesWithoutAJump) {
    MotorNote note;
    note.setFrequency(35);
    note.setLevel(0.2f);
    render(note, 0.5);
    note.setLevel(1.0f);
    note.setFrequency(110);
    const std::vector<float> after = render(note, 0.05);
    float biggestStep = 0;
    for (size_t i = 1; i < after.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(after[i] - after[i - 1]));
    EXPECT_LT(biggestStep, 0.25f);
    for (float x : after) ASSERT_LE(std::abs(x), 1.0f);
}

TEST(FrictionSquealTest, SilentAtLevelZeroAndHighPitchedWhenOn) {
    FrictionSqueal squeal;
    EXPECT_EQ(rms(render(squeal, 0.2)), 0.0f);
    squeal.setLevel(1.0f);
    render(squeal, 0.2);
    const std::vector<float> on = render(squeal, 1.0);
    EXPECT_GT(rms(on), 0.2f);
    // About two crossings a cycle of its pitch.
    EXPECT_NEAR(crossingsPerSecond(on), 2 * FrictionSqueal::kPitchHz, 0.2f * 2 * FrictionSqueal::kPitchHz);
}

TEST(BeeperTest, BeepsHalfOfEachPeriodWhileOnAndNotWhenOff) {
    Beeper beeper;
    EXPECT_EQ(rms(render(beeper, 0.5)), 0.0f);
    beeper.setOn(true);
    const std::vector<float> two = render(beeper, 2 * Beeper::kPeriodSeconds);
    const auto half = static_cast<size_t>(Beeper::kPeriodSeconds / 2 * kRate);
    const size_t margin = kRate / 50;  // the soft edges of each beep
    for (int period = 0; period < 2; ++period) {
        SCOPED_TRACE(period);
        const size_t start = static_cast<size_t>(period) * 2 * half;
        EXPECT_GT(rms(two, start + margin, start + half - margin), 0.3f) << "the beep";
        EXPECT_LT(rms(two, start + half + margin, start + 2 * half - margin), 0.001f) << "the pause";
    }
    beeper.setOn(false);
    render(beeper, 0.05);
    EXPECT_LT(rms(render(beeper, 1.0)), 0.001f);
}

}  // namespace
}  // namespace eng

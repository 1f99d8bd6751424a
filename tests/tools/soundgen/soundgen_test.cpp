// The committed sounds are what soundgen makes: regenerate each and compare sample by sample.
// After changing a recipe, regenerate with `build/tools/soundgen/soundgen content/sounds`.

#include "engine/audio/audio.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace soundgen {
// Found by argument-dependent lookup, so it lives in the recipe's namespace; this file alone
// defines it.
static void PrintTo(const Recipe& r, std::ostream* os) { *os << r.name; }
}  // namespace soundgen

namespace {

// Carries no state of its own: each TEST_P below runs once for every recipe, which it gets from
// GetParam().
class SoundgenTest : public ::testing::TestWithParam<soundgen::Recipe> {};

TEST_P(SoundgenTest, CommittedFileIsWhatTheRecipeMakes) {
    const soundgen::Recipe& recipe = GetParam();
    const auto file = std::filesystem::path(TRUCK_CONTENT_DIR) / "sounds" / (recipe.name + ".wav");
    const eng::Result<soundgen::WavSamples> read = soundgen::readWav(file);
    // Stops here on a failed read, because the lines below dereference the result.
    ASSERT_TRUE(read.ok()) << read.error()
                           << "\nregenerate with: build/tools/soundgen/soundgen content/sounds";
    const std::vector<std::int16_t>& committed = read->samples;
    const std::vector<std::int16_t> made = recipe.make().pcm16();
    EXPECT_EQ(read->sampleRate, soundgen::kSampleRate);
    // Equal sizes are required before the loop, which indexes both lists by the length of the made
    // one.
    ASSERT_EQ(committed.size(), made.size()) << recipe.name;
    size_t differing = 0;
    // The subtraction is done in int, so even 32767 against -32768 cannot overflow. A sample one
    // step off, such as 100 against 101, does not count as differing; two steps do.
    for (size_t i = 0; i < made.size(); ++i) differing += std::abs(committed[i] - made[i]) > 1;
    EXPECT_EQ(differing, 0u) << recipe.name
                             << ": regenerate with build/tools/soundgen/soundgen content/sounds";
}

TEST_P(SoundgenTest, LoudWithoutClippingAndTheEngineReadsItsLength) {
    const soundgen::Recipe& recipe = GetParam();
    const soundgen::Track track = recipe.make();
    float peak = 0.0f;
    for (float s : track.samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.95f);

    eng::Audio::resetForTests();
    const auto load = eng::AudioClips::get(recipe.name);
    ASSERT_TRUE(load.ok()) << load.error();
    // The sample count is cast to double before dividing, so fractions of a second survive; the
    // two lengths may differ by a millisecond.
    EXPECT_NEAR((*load)->lengthSeconds(), static_cast<double>(track.samples().size()) / soundgen::kSampleRate,
                1e-3);
}

// The recipe's name becomes the test's suffix, so names must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundgenTest, ::testing::ValuesIn(soundgen::recipes()),
                         [](const auto& row) { return row.param.name; });

}  // namespace

/*
 * Checks keyframe sampling and the clips built from it. Positions blend linearly between keys and
 * hold the end values outside them, while rotations are compared by the angle between quaternions.
 * A clip first maps a running time to its own time through its wrap mode. Applying it then samples
 * each track and writes the result to the object its path names below a root.
 */
#include "engine/anim/anim.h"
#include "engine/core/core.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle, hence the factor 2. The absolute value
    // treats q and -q as the same rotation, and the min keeps rounding above 1 from making acos
    // return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The spans differ in length and axis, 1 s along y and then 2 s along z, so a blend must divide by
// its own span. At 2.0 s the second span is half done, giving (0, 2, 2).
const std::vector<Keyframe> kRise = {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}, {3.0f, {0, 2, 4}}};

struct ChannelCase {
    const char* name;
    float time;
    glm::vec3 expected;
};

// Lets googletest print the case name in place of the raw bytes of the struct.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class SampleChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(SampleChannelTest, BlendsLinearlyBetweenKeysAndHoldsOutside) {
    const ChannelCase& c = GetParam();
    const glm::vec3 v = sampleChannel(kRise, c.time);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Times, SampleChannelTest,
                         ::testing::Values(ChannelCase{"BeforeFirst", -1.0f, {0, 0, 0}},
                                           ChannelCase{"FirstKey", 0.0f, {0, 0, 0}},
                                           ChannelCase{"QuarterWay", 0.25f, {0, 0.5f, 0}},
                                           ChannelCase{"SecondKey", 1.0f, {0, 2, 0}},
                                           ChannelCase{"SecondSpan", 2.0f, {0, 2, 2}},
                                           ChannelCase{"AfterLast", 9.0f, {0, 2, 4}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AnimationClipTest, RotationBlendsAlongTheShorterArc) {
    const std::vector<Keyframe> keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 80}}};
    // Half of the 80 degree turn is 40; the limit of 0.1 degree absorbs float error.
    EXPECT_LT(angleBetween(sampleRotation(keys, 0.5f), eulerDegreesToQuat({0, 0, 40})), 0.1f);
    // 350 -> 10 degrees passes through 0, not through 180.
    const std::vector<Keyframe> across = {{0.0f, {0, 350, 0}}, {1.0f, {0, 10, 0}}};
    // glm::quat takes w first, so this is the identity, the middle of the 20 degree arc.
    EXPECT_LT(angleBetween(sampleRotation(across, 0.5f), glm::quat(1, 0, 0, 0)), 0.1f);
}

TEST(AnimationClipTest, LoopStartsOverAndHoldKeepsTheEnd) {
    AnimationClip clip;
    // An empty path means the root itself. The first list holds position keys and the second
    // rotation keys; an empty list leaves its channel alone.
    clip.tracks.push_back({"", kRise, {}, {}});
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
    // Hold is the default wrap, so 4 s stops at the length of 3 s.
    EXPECT_FLOAT_EQ(clip.localTime(4.0f), 3.0f);
    clip.wrap = AnimationClip::Wrap::Loop;
    // Looping keeps the remainder: 4 - 3 = 1, and 7.5 - 2 * 3 = 1.5 after two full passes.
    EXPECT_NEAR(clip.localTime(4.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(clip.localTime(7.5f), 1.5f, 1e-5f);
}

TEST(AnimationClipTest, EmptyClipHoldsEvenWhenLooping) {
    AnimationClip clip;
    clip.wrap = AnimationClip::Wrap::Loop;
    // The length is 0 here, so a plain remainder would divide by zero; the result must be 0.
    EXPECT_FLOAT_EQ(clip.localTime(5.0f), 0.0f);
}

TEST(AnimationClipTest, ApplyMovesOnlyAnimatedChannelsOfNamedObjects) {
    Engine engine;
    GameObject& root = engine.createObject("Barrier");
    GameObject& boom = engine.createObject("Boom", &root);
    // Values unlike the defaults, so that a write to a channel without keys would show.
    boom.transform().setLocalPosition({1, 2, 3});
    boom.transform().setLocalScale({2, 2, 2});
    AnimationClip clip;
    clip.tracks.push_back({"Boom", {}, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}}, {}});
    // No object has this path. It stands before the root track to show that a missing target does
    // not stop the tracks after it.
    clip.tracks.push_back({"Missing/Arm", kRise, {}, {}});
    clip.tracks.push_back({"", kRise, {}, {}});
    clip.apply(root, 1.0f);
    EXPECT_LT(angleBetween(boom.transform().localRotation(), eulerDegreesToQuat({0, 0, 90})), 0.1f);
    EXPECT_EQ(boom.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(boom.transform().localScale(), glm::vec3(2, 2, 2));
    // At 1 s kRise is at its second key, (0, 2, 0).
    EXPECT_NEAR(root.transform().localPosition().y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace eng

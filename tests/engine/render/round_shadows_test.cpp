#include "engine/render/round_shadows.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(RoundShadowsTest, AutoPicksRoundShadowsOnSoftwareRasterisersOnly) {
    struct Case {
        const char* renderer;
        ShadowStyle expected;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", ShadowStyle::Round},
        {"Gallium 0.4 on softpipe", ShadowStyle::Round},
        {"Software Rasterizer (SWRAST)", ShadowStyle::Round},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ShadowStyle::Map},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", ShadowStyle::Map},
        {"", ShadowStyle::Map},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shadowStyleFor(ShadowSetting::Auto, c.renderer), c.expected) << c.renderer;
        // A style the player chose holds whatever the renderer.
        EXPECT_EQ(shadowStyleFor(ShadowSetting::Map, c.renderer), ShadowStyle::Map) << c.renderer;
        EXPECT_EQ(shadowStyleFor(ShadowSetting::Round, c.renderer), ShadowStyle::Round) << c.renderer;
    }
}

TEST(RoundShadowsTest, ParsesTheSettingsWordsAndNothingElse) {
    EXPECT_EQ(parseShadowSetting("auto"), ShadowSetting::Auto);
    EXPECT_EQ(parseShadowSetting("map"), ShadowSetting::Map);
    EXPECT_EQ(parseShadowSetting("round"), ShadowSetting::Round);
    for (const char* bad : {"", "Round", "maps", "off"}) EXPECT_FALSE(parseShadowSetting(bad)) << bad;
}

DrawItem box(glm::vec3 center, glm::vec3 size, float alpha = 1.0f) {
    DrawItem item;
    item.primitive = Primitive::Box;
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), center), size);
    item.color.a = alpha;
    item.center = center;
    item.radius = 0.5f * glm::length(size);
    return item;
}

class RoundShadowDiscsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.hasCamera = true;
        view.groundY = -1.0f;
        // A level's ground: a wide slab whose top lies at 0.
        view.items.push_back(box({0.0f, -0.25f, 0.0f}, {200.0f, 0.5f, 200.0f}));
    }
    SceneView view;
};

TEST_F(RoundShadowDiscsTest, ADiscLiesOnTheSlabUnderAnItemStandingOnIt) {
    view.items.push_back(box({3.0f, 1.0f, -4.0f}, {2.0f, 2.0f, 6.0f}));
    const std::vector<RoundShadowDisc> discs = roundShadowDiscs(view);
    ASSERT_EQ(discs.size(), 1u);  // the slab casts none
    EXPECT_FLOAT_EQ(discs[0].center.x, 3.0f);
    EXPECT_FLOAT_EQ(discs[0].center.z, -4.0f);
    EXPECT_GT(discs[0].center.y, 0.0f);  // on the slab's top, not the backdrop ground
    EXPECT_LT(discs[0].center.y, 0.1f);
    EXPECT_GT(discs[0].radius, 1.0f);
    EXPECT_LT(discs[0].radius, view.items[1].radius);
}

TEST_F(RoundShadowDiscsTest, OffTheSlabAnItemStandsOnTheBackdropGround) {
    view.items.push_back(box({150.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    const std::vector<RoundShadowDisc> discs = roundShadowDiscs(view);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_NEAR(discs[0].center.y, view.groundY, 0.1f);
}

TEST_F(RoundShadowDiscsTest, FloatingBlendedAndWideItemsCastNone) {
    view.items.push_back(box({0.0f, 8.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));         // a lamp's head
    view.items.push_back(box({5.0f, 15.0f, 5.0f}, {40.0f, 30.0f, 40.0f}));     // a building
    view.items.push_back(box({-5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 0.5f));  // glass
    EXPECT_TRUE(roundShadowDiscs(view).empty());
}

// Pieces of the surface lying on the ground cast nothing, whatever their size; a beam up high
// whose bounding sphere reaches the ground floats; a thin post casts a disc about as wide as
// itself, not as its height.
TEST_F(RoundShadowDiscsTest, FlatPiecesAndHighBeamsCastNoneAndPostsASmallOne) {
    view.items.push_back(box({20.0f, 0.02f, 0.0f}, {10.0f, 0.04f, 10.0f}));  // a road's corner piece
    view.items.push_back(box({-20.0f, 0.05f, 0.0f}, {4.0f, 0.1f, 0.6f}));    // a spike strip
    view.items.push_back(box({0.0f, 9.4f, 30.0f}, {18.8f, 0.8f, 0.6f}));     // a gantry's beam
    EXPECT_TRUE(roundShadowDiscs(view).empty());
    view.items.push_back(box({9.0f, 4.5f, 30.0f}, {0.8f, 9.0f, 0.8f}));  // its post
    const std::vector<RoundShadowDisc> discs = roundShadowDiscs(view);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_GT(discs[0].radius, 0.3f);
    EXPECT_LT(discs[0].radius, 0.8f);
}

TEST_F(RoundShadowDiscsTest, ARoofOverheadIsNotTheSurfaceBelow) {
    view.items.push_back(box({0.0f, 10.0f, 0.0f}, {100.0f, 0.4f, 100.0f}));  // a hall's roof
    view.items.push_back(box({1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}));
    const std::vector<RoundShadowDisc> discs = roundShadowDiscs(view);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_LT(discs[0].center.y, 0.1f);
}

}  // namespace
}  // namespace eng

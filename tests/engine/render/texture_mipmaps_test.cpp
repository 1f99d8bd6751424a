/*
 * Builds small images in memory, asks mipmapLevels for their reduced copies and checks sizes and
 * colours. The flat, striped and blocked images come from filled, so the expected bytes can be
 * worked out by hand. The last test takes the built-in procedural textures instead and compares
 * the final 1x1 level with an average summed straight from the base image. The returned list
 * starts one step below the base, so index 0 is already half size.
 */
#include "engine/render/texture_mipmaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace eng {
namespace {

// Calls colourAt once per pixel, row by row, and copies its four bytes to offset (y * width + x) *
// 4. In a 4 wide image, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
TextureImage filled(int width, int height, auto colourAt) {
    TextureImage t;
    t.width = width;
    t.height = height;
    t.rgba.resize(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 4> c = colourAt(x, y);
            std::copy(c.begin(), c.end(), &t.rgba[static_cast<size_t>((y * width + x) * 4)]);
        }
    return t;
}

TEST(TextureMipmapsTest, EachLevelHalvesBothSidesDownToOnePixel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // Halving rounds down but stops at 1, so 5x3 gives 2x1 and then 1x1, and 8x2 keeps a height of
    // 1 while its width goes on shrinking. A 1x1 image has nothing below it and yields an empty
    // list.
    const Case cases[] = {
        {8, 8, {{4, 4}, {2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const auto levels = mipmapLevels(filled(c.width, c.height, [](int, int) {
            return std::array<std::uint8_t, 4>{1, 2, 3, 4};
        }));
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second)
                << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].rgba.size(), static_cast<size_t>(levels[i].width * levels[i].height * 4));
            EXPECT_EQ(levels[i].pixel(0, 0)[3], 4) << "a flat colour stays as it is";
        }
    }
    EXPECT_TRUE(mipmapLevels(TextureImage{}).empty());
}

TEST(TextureMipmapsTest, APixelAveragesTheTwoByTwoBlockItCovers) {
    // Columns alternate black and white: the next level is grey throughout. Rows of
    // 2x2 blocks in four shades keep their shades one level down.
    const auto stripes = mipmapLevels(filled(4, 4, [](int x, int) {
        // A 2x2 block holds two 0s and two 255s, and 510 / 4 = 127.5. Expecting 128 therefore pins
        // rounding to nearest; truncation would give 127.
        const std::uint8_t v = x % 2 ? 255 : 0;
        return std::array<std::uint8_t, 4>{v, v, v, 255};
    }));
    ASSERT_FALSE(stripes.empty());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(stripes[0].pixel(x, y)[0], 128) << x << "," << y;

    const auto blocks = mipmapLevels(filled(4, 4, [](int x, int y) {
        // Integer division turns pixel positions into block positions, giving shades 0, 40, 80 and
        // 120. The second channel runs the other way, so the last block holds 255 - 120 = 135,
        // which shows that channels are averaged separately.
        const std::uint8_t v = static_cast<std::uint8_t>(40 * ((x / 2) + 2 * (y / 2)));
        return std::array<std::uint8_t, 4>{v, static_cast<std::uint8_t>(255 - v), 7, 255};
    }));
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].pixel(0, 0)[0], 0);
    EXPECT_EQ(blocks[0].pixel(1, 0)[0], 40);
    EXPECT_EQ(blocks[0].pixel(0, 1)[0], 80);
    EXPECT_EQ(blocks[0].pixel(1, 1)[0], 120);
    EXPECT_EQ(blocks[0].pixel(1, 1)[1], 135);
    EXPECT_EQ(blocks[0].pixel(1, 1)[2], 7);
}

TEST(TextureMipmapsTest, TheSmallestLevelOfEveryPatternIsItsAverageColour) {
    for (const std::string& name : proceduralTextureNames()) {
        const auto base = proceduralTexture(name);
        ASSERT_TRUE(base) << name;
        const auto levels = mipmapLevels(*base);
        ASSERT_FALSE(levels.empty()) << name;
        const TextureImage& last = levels.back();
        ASSERT_EQ(last.width * last.height, 1) << name;
        for (int k = 0; k < 4; ++k) {
            long sum = 0;
            for (size_t i = static_cast<size_t>(k); i < base->rgba.size(); i += 4) sum += base->rgba[i];
            // Integer division drops the fraction here, so the tolerance of 3 also covers up to
            // one unit lost in this mean.
            const long mean = sum / (base->width * base->height);
            // Each level rounds to the nearest byte, so a few levels may drift by a little.
            EXPECT_LE(std::abs(last.pixel(0, 0)[k] - mean), 3) << name << " channel " << k;
        }
    }
}

}  // namespace
}  // namespace eng

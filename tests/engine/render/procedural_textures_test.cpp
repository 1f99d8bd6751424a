#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace eng {
namespace {

int difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

/// Rows and columns whose step across the tile's edge is bigger than every step between
/// neighbours inside them: where a scrolled copy would show a seam.
int seams(const TextureImage& t) {
    int n = 0;
    for (int y = 0; y < t.height; ++y) {
        int widest = 0;
        for (int x = 0; x + 1 < t.width; ++x)
            widest = std::max(widest, difference(t.pixel(x, y), t.pixel(x + 1, y)));
        n += difference(t.pixel(t.width - 1, y), t.pixel(0, y)) > widest + 6;
    }
    for (int x = 0; x < t.width; ++x) {
        int widest = 0;
        for (int y = 0; y + 1 < t.height; ++y)
            widest = std::max(widest, difference(t.pixel(x, y), t.pixel(x, y + 1)));
        n += difference(t.pixel(x, t.height - 1), t.pixel(x, 0)) > widest + 6;
    }
    return n;
}

class ProceduralTextureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ProceduralTextureTest, PaintsAnOpaqueTileThatWrapsWithoutASeam) {
    auto t = proceduralTexture(GetParam());
    ASSERT_TRUE(t);
    ASSERT_GT(t->width, 0);
    ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width * t->height * 4));
    std::set<int> colours;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            EXPECT_EQ(t->pixel(x, y)[3], 255);
            const std::uint8_t* p = t->pixel(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GE(colours.size(), 2u) << "a plain colour shows no scrolling";
    EXPECT_EQ(seams(*t), 0) << GetParam();
}

TEST_P(ProceduralTextureTest, SameNameSamePixels) {
    EXPECT_EQ(proceduralTexture(GetParam())->rgba, proceduralTexture(GetParam())->rgba);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ProceduralTextureTest, ::testing::ValuesIn(proceduralTextureNames()),
                         [](const auto& row) { return row.param; });

TEST(ProceduralTextures, UnknownNameGivesNothing) {
    EXPECT_FALSE(proceduralTexture("Stripes"));
    EXPECT_FALSE(proceduralTexture(""));
}

TEST(ProceduralTextures, CheckerAlternatesEightSquaresEachWay) {
    auto t = proceduralTexture("checker");
    ASSERT_TRUE(t);
    const int cell = t->width / 8;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const std::uint8_t* p = t->pixel(col * cell + cell / 2, row * cell + cell / 2);
            EXPECT_EQ(p[0] > 128, (row + col) % 2 == 0) << row << "," << col;
        }
}

TEST(ProceduralTextures, ArrowsPointOneWay) {
    // Mirrored along u the picture changes: a scroll along the arrows is told from one against them.
    auto t = proceduralTexture("arrows");
    ASSERT_TRUE(t);
    long mirrored = 0;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            mirrored += difference(t->pixel(x, y), t->pixel(t->width - 1 - x, y));
    EXPECT_GT(mirrored, 1000);
}

}  // namespace
}  // namespace eng

#include "engine/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace eng {
namespace {

// Sums the red, green and blue differences and leaves alpha out, giving 0 to 765. The bytes are
// promoted to int before subtracting, so a negative step does not wrap.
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
            // Packs the three channels into one integer so the set counts distinct colours.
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
    // An eighth of the width serves for rows as well, so the check takes the tile to be square.
    // Sampling at half a cell keeps clear of the borders between squares.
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

TEST(ProceduralTextures, PaintedMarkingsFitTheirFaceAndSurfacesRepeatInMetres) {
    const std::pair<const char*, TextureFit> cases[] = {
        {"road", TextureFit::AcrossWidth},      {"yard_lane", TextureFit::AcrossWidth},
        {"road_corner", TextureFit::WholeFace}, {"yard_lane_corner", TextureFit::WholeFace},
        {"bay", TextureFit::WholeFace},         {"grass", TextureFit::Metres},
        {"concrete", TextureFit::Metres},       {"gravel", TextureFit::Metres},
        {"asphalt", TextureFit::Metres},        {"no such pattern", TextureFit::Metres}};
    for (const auto& [name, fit] : cases) EXPECT_EQ(textureFitFor(name), fit) << name;
}

/// Columns of row `y` (v across a road) whose pixel is near white.
int whiteColumns(const TextureImage& t, int y) {
    int n = 0;
    for (int x = 0; x < t.width; ++x) {
        const std::uint8_t* p = t.pixel(x, y);
        n += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
    return n;
}

TEST(ProceduralTextures, RoadHasSolidEdgeLinesAtBothSidesAndADashedMiddle) {
    auto t = proceduralTexture("road");
    ASSERT_TRUE(t);
    auto row = [&](float v) { return static_cast<int>(v * static_cast<float>(t->height)); };
    EXPECT_EQ(whiteColumns(*t, row(0.0625f)), t->width);
    EXPECT_EQ(whiteColumns(*t, row(0.9375f)), t->width);
    EXPECT_EQ(whiteColumns(*t, row(0.5f)), t->width / 2);  // paint half of the way
    for (float v : {0.02f, 0.25f, 0.75f, 0.98f}) EXPECT_EQ(whiteColumns(*t, row(v)), 0) << v;
}

TEST(ProceduralTextures, RoadCornerTurnsItsLinesRoundTheOuterEdgesAndTheInnerCorner) {
    // The square's inner corner is at (0, 0), its outer one at (1, 1); the straight roads join
    // it along the two edges through the inner corner, which carry no line of their own.
    auto t = proceduralTexture("road_corner");
    ASSERT_TRUE(t);
    auto white = [&](float u, float v) {
        const std::uint8_t* p = t->pixel(static_cast<int>(u * static_cast<float>(t->width)),
                                         static_cast<int>(v * static_cast<float>(t->height)));
        return p[0] > 220 && p[1] > 220 && p[2] > 220;
    };
    struct Case {
        float u, v;
        bool painted;
    };
    const Case cases[] = {
        {0.9375f, 0.5f, true},  {0.5f, 0.9375f, true},   // the outer edge line, both edges
        {0.9375f, 0.2f, true},  {0.2f, 0.9375f, true},   //
        {0.0625f, 0.02f, true}, {0.02f, 0.0625f, true},  // the inner edge line round its corner
        {0.0625f, 0.5f, false}, {0.5f, 0.0625f, false},  // no line across where the roads join
        {0.3f, 0.3f, false},    {0.7f, 0.7f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(white(c.u, c.v), c.painted) << c.u << ", " << c.v;
}

TEST(ProceduralTextures, BayIsFramedInYellowAllRound) {
    auto t = proceduralTexture("bay");
    ASSERT_TRUE(t);
    auto yellow = [&](int x, int y) {
        const std::uint8_t* p = t->pixel(x, y);
        return p[0] > 200 && p[1] > 150 && p[2] < 80;
    };
    const int edge = 2, last = t->width - 1 - edge;
    for (int i = 0; i < t->width; i += 7) {
        EXPECT_TRUE(yellow(i, edge) && yellow(i, last) && yellow(edge, i) && yellow(last, i)) << i;
    }
    EXPECT_FALSE(yellow(t->width / 2, t->height / 2));
}

}  // namespace
}  // namespace eng

// The pixels a lamp can light: every point within its range lands inside its rectangle, and
// the rectangle with the pieces around it covers the target exactly once.
#include "engine/render/light_scissor.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr glm::ivec2 kSize{960, 540};

// An eye at 10 m height looking along +Z and a little down, as the chase camera does.
const glm::mat4 kView = glm::lookAtLH(glm::vec3(0, 10, -20), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
const glm::mat4 kProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 960.0f / 540.0f, 0.3f, 1000.0f);

LightItem lamp(glm::vec3 position, float range) {
    LightItem l;
    l.kind = LightItem::Kind::Point;
    l.position = position;
    l.range = range;
    return l;
}

/// A head lamp's spot: `angle` degrees wide, along `direction`.
LightItem spot(glm::vec3 position, glm::vec3 direction, float range, float angle) {
    LightItem l = lamp(position, range);
    l.kind = LightItem::Kind::Spot;
    l.direction = glm::normalize(direction);
    l.cosHalfAngle = std::cos(glm::radians(angle * 0.5f));
    return l;
}

bool holds(const PixelRect& r, glm::vec2 pixel) {
    return pixel.x >= r.x0 && pixel.x <= r.x1 && pixel.y >= r.y0 && pixel.y <= r.y1;
}

TEST(LightScissor, EveryPointInALampsRangeThatShowsLandsInItsRectangle) {
    const glm::mat4 vp = kProjection * kView;
    struct Case {
        const char* name;
        LightItem light;
        bool wholeTarget;
        float mostShare;  // of the target the rectangle may cover
    };
    const Case cases[] = {
        {"goal lamp far ahead", lamp({0, 8, 140}, 25), false, 0.5f},
        {"lamp off to the right", lamp({60, 4, 60}, 10), false, 0.5f},
        {"lamp round the eye", lamp({0, 10, -18}, 8), true, 1},
        // A trailer's tail lamp below and ahead of the eye: the box round its sphere would
        // reach behind the eye, the sphere itself does not.
        {"tail lamp close below the eye", lamp({0, 1, -8}, 8), false, 0.75f},
        {"lamp behind the eye reaching past it", lamp({0, 6, -30}, 15), true, 1},
        // Its range's sphere would reach behind the eye; its cone does not.
        {"head lamp shining ahead", spot({1, 1.4f, 4}, {0, 0, 1}, 40, 50), false, 0.6f},
        {"head lamp turned to the side", spot({1, 1.4f, 4}, {1, -0.2f, 0.3f}, 40, 50), false, 0.6f},
        {"wide spot", spot({0, 4, 30}, {0, -1, 0}, 10, 170), false, 0.5f},
    };
    for (const Case& c : cases) {
        const PixelRect r = lightScreenRect(c.light, kView, kProjection, kSize);
        if (c.wholeTarget) {
            EXPECT_EQ(r, (PixelRect{0, 0, kSize.x, kSize.y})) << c.name;
            continue;
        }
        EXPECT_LT(static_cast<double>(r.area()), c.mostShare * kSize.x * kSize.y) << c.name;
        // Points on and inside the sphere (inside the cone, for a spot), as far as they show.
        for (int i = 0; i < 2000; ++i) {
            const float a = static_cast<float>(i) * 2.39996f,
                        z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 2000;
            const float ring = std::sqrt(1.0f - z * z);
            for (float share : {1.0f, 0.7f, 0.4f, 0.1f}) {
                const glm::vec3 p =
                    c.light.position +
                    share * c.light.range * glm::vec3(ring * std::cos(a), z, ring * std::sin(a));
                if (c.light.kind == LightItem::Kind::Spot && share * c.light.range > 0.0f &&
                    glm::dot(glm::normalize(p - c.light.position), c.light.direction) < c.light.cosHalfAngle)
                    continue;
                const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
                if (clip.w <= 0) continue;
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                if (glm::any(glm::greaterThan(glm::abs(ndc), glm::vec2(1.0f)))) continue;
                const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(kSize);
                EXPECT_TRUE(holds(r, pixel))
                    << c.name << " misses a point at pixel " << pixel.x << "," << pixel.y;
            }
        }
    }
}

TEST(LightScissor, ALampWhollyOffScreenLightsNoPixelAndTheSunLightsAll) {
    EXPECT_TRUE(lightScreenRect(lamp({300, 0, 60}, 10), kView, kProjection, kSize).empty());
    LightItem sun;
    sun.kind = LightItem::Kind::Directional;
    EXPECT_EQ(lightScreenRect(sun, kView, kProjection, kSize), (PixelRect{0, 0, kSize.x, kSize.y}));
}

TEST(LightScissor, PiecesCoverTheTargetOnceEachWithTheLampsThatReachIt) {
    struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        unsigned lamps;
        size_t mostPieces;
    };
    const Case cases[] = {
        {"one lamp far ahead", {{400, 300, 560, 420}}, 1, 5},
        {"tail lamps low, goal lamp high",
         {{380, 0, 620, 260}, {400, 0, 640, 250}, {500, 330, 620, 420}},
         7,
         10},
        {"a lamp left out of the mask", {{380, 0, 620, 260}, {500, 330, 620, 420}}, 2, 5},
        {"a lamp over the whole target", {{0, 0, 960, 540}}, 1, 1},
        {"a lamp off screen", {{}}, 1, 1},
        {"overlapping lamps at the corners", {{0, 0, 300, 300}, {200, 200, 960, 540}}, 3, 9},
        // A hauling rig in the storm: two tail lamps, two head lamps and the goal's lamp.
        {"rig in the storm",
         {{221, 0, 679, 311},
          {281, 0, 739, 311},
          {333, 313, 642, 540},
          {319, 313, 627, 540},
          {325, 352, 636, 540}},
         31,
         9},
    };
    for (const Case& c : cases) {
        const std::vector<LampPiece> pieces = lampPieces(c.rects, c.lamps, kSize);
        EXPECT_LE(pieces.size(), c.mostPieces) << c.name;
        for (int y = 0; y < kSize.y; y += 5)
            for (int x = 0; x < kSize.x; x += 7) {
                // The lamps that can light the pixel, and those whose rectangle, joined with
                // any that mostly overlaps it, lies 32 pixels or more away from it.
                unsigned reaching = 0, far = 0;
                for (size_t i = 0; i < c.rects.size(); ++i) {
                    if (!(c.lamps & (1u << i))) continue;
                    const PixelRect& own = c.rects[i];
                    if (x >= own.x0 && x < own.x1 && y >= own.y0 && y < own.y1) reaching |= 1u << i;
                    PixelRect r = own;
                    for (size_t j = 0; j < c.rects.size(); ++j) {
                        const PixelRect& other = c.rects[j];
                        const PixelRect both = unite(own, other);
                        const PixelRect common{std::max(own.x0, other.x0), std::max(own.y0, other.y0),
                                               std::min(own.x1, other.x1), std::min(own.y1, other.y1)};
                        if ((c.lamps & (1u << j)) && common.area() * 2 > both.area()) r = unite(r, other);
                    }
                    if (r.empty() || x < r.x0 - 32 || x >= r.x1 + 32 || y < r.y0 - 32 || y >= r.y1 + 32)
                        far |= 1u << i;
                }
                int covering = 0;
                for (const LampPiece& p : pieces) {
                    if (x < p.rect.x0 || x >= p.rect.x1 || y < p.rect.y0 || y >= p.rect.y1) continue;
                    ++covering;
                    // Every lamp that can light the pixel shades it; one far from it is spared.
                    EXPECT_EQ(p.lamps & reaching, reaching) << c.name << " at " << x << "," << y;
                    EXPECT_EQ(p.lamps & far, 0u) << c.name << " at " << x << "," << y;
                    EXPECT_EQ(p.lamps & ~c.lamps, 0u) << c.name;
                }
                ASSERT_EQ(covering, 1) << c.name << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace eng

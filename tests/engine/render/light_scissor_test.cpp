// The pixels a lamp can light: every point within its range lands inside its rectangle, and
// the rectangle with the pieces around it covers the target exactly once.
#include "engine/render/light_scissor.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr glm::ivec2 kSize{960, 540};

// An eye at 10 m height looking along +Z and a little down, as the chase camera does.
glm::mat4 chaseViewProjection() {
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0, 10, -20), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
    return glm::perspectiveLH_NO(glm::radians(60.0f), 960.0f / 540.0f, 0.3f, 1000.0f) * view;
}

LightItem lamp(glm::vec3 position, float range) {
    LightItem l;
    l.kind = LightItem::Kind::Point;
    l.position = position;
    l.range = range;
    return l;
}

bool holds(const PixelRect& r, glm::vec2 pixel) {
    return pixel.x >= r.x0 && pixel.x <= r.x1 && pixel.y >= r.y0 && pixel.y <= r.y1;
}

TEST(LightScissor, EveryPointInALampsRangeThatShowsLandsInItsRectangle) {
    const glm::mat4 vp = chaseViewProjection();
    struct Case {
        const char* name;
        LightItem light;
        bool wholeTarget;
    };
    const Case cases[] = {
        {"goal lamp far ahead", lamp({0, 8, 140}, 25), false},
        {"lamp off to the right", lamp({60, 4, 60}, 10), false},
        {"lamp round the eye", lamp({0, 10, -18}, 8), true},
        {"lamp behind the eye reaching past it", lamp({0, 6, -30}, 15), true},
    };
    for (const Case& c : cases) {
        const PixelRect r = lightScreenRect(c.light, vp, kSize);
        if (c.wholeTarget) {
            EXPECT_EQ(r, (PixelRect{0, 0, kSize.x, kSize.y})) << c.name;
            continue;
        }
        EXPECT_LT(r.area(), static_cast<long>(kSize.x) * kSize.y / 2) << c.name;
        // Points on and inside the sphere, as far as they show on screen.
        for (int i = 0; i < 400; ++i) {
            const float a = static_cast<float>(i) * 2.39996f, z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 400;
            const float ring = std::sqrt(1.0f - z * z);
            for (float share : {1.0f, 0.5f}) {
                const glm::vec3 p =
                    c.light.position + share * c.light.range * glm::vec3(ring * std::cos(a), z, ring * std::sin(a));
                const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
                if (clip.w <= 0) continue;
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                if (glm::any(glm::greaterThan(glm::abs(ndc), glm::vec2(1.0f)))) continue;
                const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(kSize);
                EXPECT_TRUE(holds(r, pixel)) << c.name << " misses a point at pixel " << pixel.x << "," << pixel.y;
            }
        }
    }
}

TEST(LightScissor, ALampWhollyOffScreenLightsNoPixelAndTheSunLightsAll) {
    const glm::mat4 vp = chaseViewProjection();
    EXPECT_TRUE(lightScreenRect(lamp({300, 0, 60}, 10), vp, kSize).empty());
    LightItem sun;
    sun.kind = LightItem::Kind::Directional;
    EXPECT_EQ(lightScreenRect(sun, vp, kSize), (PixelRect{0, 0, kSize.x, kSize.y}));
}

TEST(LightScissor, ARectangleAndThePiecesAroundItCoverTheTargetOnce) {
    const PixelRect cases[] = {{100, 50, 300, 200}, {0, 0, 960, 100}, {0, 0, 960, 540}, {500, 300, 960, 540}, {}};
    for (const PixelRect& inner : cases) {
        std::vector<PixelRect> all = rectsAround(inner, kSize);
        all.push_back(inner);
        long area = 0;
        for (const PixelRect& r : all) area += r.area();
        EXPECT_EQ(area, static_cast<long>(kSize.x) * kSize.y);
        // Equal total area with every pixel covered means no pixel twice; sample the cover.
        for (int y = 0; y < kSize.y; y += 7)
            for (int x = 0; x < kSize.x; x += 11) {
                int covering = 0;
                for (const PixelRect& r : all) covering += (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) ? 1 : 0;
                ASSERT_EQ(covering, 1) << "pixel " << x << "," << y;
            }
    }
}

TEST(LightScissor, UnitingTakesTheBoundsOfBothAndIgnoresAnEmptyOne) {
    EXPECT_EQ(unite({10, 10, 20, 20}, {30, 5, 40, 15}), (PixelRect{10, 5, 40, 20}));
    EXPECT_EQ(unite({}, {30, 5, 40, 15}), (PixelRect{30, 5, 40, 15}));
    EXPECT_EQ(unite({10, 10, 20, 20}, {}), (PixelRect{10, 10, 20, 20}));
}

}  // namespace
}  // namespace eng

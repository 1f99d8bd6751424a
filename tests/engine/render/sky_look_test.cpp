// The sky and its fill light follow the scene's ambient light: a storm's black ambient
// darkens the sky and the fog, and no face is ever left without light.
#include "engine/render/render.h"
#include "engine/render/sky_look.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Rec. 709 luminance weights, which sum to 1: a grey (v, v, v) gives v, and pure green counts
// about ten times as much as pure blue.
float brightness(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

TEST(SkyLook, DarkerAmbientGivesADarkerSkyFogAndMoreCloud) {
    // Must run from bright to dark, because each entry is compared with the one before it;
    // kDefaultAmbient therefore has to be brighter than 0.12.
    const glm::vec3 ambients[] = {glm::vec3(RenderSettings::kDefaultAmbient), glm::vec3(0.12f),
                                  glm::vec3(0.05f), glm::vec3(0.0f)};
    SkyLook brighter = skyLookFor(ambients[0]);
    for (size_t i = 1; i < std::size(ambients); ++i) {
        const SkyLook darker = skyLookFor(ambients[i]);
        EXPECT_LT(brightness(darker.zenith), brightness(brighter.zenith)) << i;
        EXPECT_LT(brightness(darker.horizon), brightness(brighter.horizon)) << i;
        // The fill may stay level between two steps, since it has a floor (see the next test),
        // while zenith and horizon must strictly fall.
        EXPECT_LE(brightness(darker.skyFill), brightness(brighter.skyFill)) << i;
        EXPECT_GT(darker.cloudCover, brighter.cloudCover) << i;
        brighter = darker;
    }
}

TEST(SkyLook, FillLightComesMoreFromAboveAndIsNeverBlack) {
    // An ambient of -1 checks that out-of-range input still ends above the floors, channel by
    // channel.
    for (const glm::vec3& ambient : {glm::vec3(0.0f), glm::vec3(-1.0f), glm::vec3(0.2f), glm::vec3(1.0f)}) {
        const SkyLook look = skyLookFor(ambient);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_GT(look.skyFill[channel], 0.05f) << ambient.x;
            EXPECT_GT(look.groundFill[channel], 0.02f) << ambient.x;
        }
        EXPECT_GT(brightness(look.skyFill), brightness(look.groundFill)) << ambient.x;
    }
}

TEST(SkyLook, BrighterThanDefaultAmbientKeepsTheClearSky) {
    const SkyLook day = skyLookFor(glm::vec3(RenderSettings::kDefaultAmbient));
    const SkyLook noon = skyLookFor(glm::vec3(0.8f));
    EXPECT_EQ(day.zenith, noon.zenith);
    EXPECT_GT(brightness(noon.skyFill), brightness(day.skyFill));
}

}  // namespace
}  // namespace eng

#include "engine/render/sky_look.h"

#include "engine/render/render.h"

#include <algorithm>

namespace eng {

namespace {

float brightness(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

// The day's sky is tuned for the default ambient light; the storm's for black.
const SkyLook kClear{{0.30f, 0.52f, 0.82f}, {0.72f, 0.81f, 0.90f}, {1.0f, 1.0f, 1.0f}, 0.35f, {}, {}};
const SkyLook kStorm{{0.13f, 0.14f, 0.17f}, {0.24f, 0.25f, 0.28f}, {0.36f, 0.37f, 0.40f}, 0.9f, {}, {}};

// The least fill light, which a scene without ambient light still gets from its sky.
constexpr glm::vec3 kLeastSkyFill{0.10f, 0.11f, 0.14f};
constexpr glm::vec3 kLeastGroundFill{0.05f, 0.05f, 0.045f};

}  // namespace

SkyLook skyLookFor(const glm::vec3& ambient) {
    const glm::vec3 a = glm::max(ambient, glm::vec3(0.0f));
    const float day =
        std::clamp(brightness(a) / brightness(glm::vec3(RenderSettings::kDefaultAmbient)), 0.0f, 1.0f);
    SkyLook look;
    look.zenith = glm::mix(kStorm.zenith, kClear.zenith, day);
    look.horizon = glm::mix(kStorm.horizon, kClear.horizon, day);
    look.cloud = glm::mix(kStorm.cloud, kClear.cloud, day);
    look.cloudCover = glm::mix(kStorm.cloudCover, kClear.cloudCover, day);
    // The ambient light is split by direction: more from the blue sky above, less and warmer
    // from the ground below, the two averaging to a little more than the ambient itself.
    look.skyFill = glm::max(a * glm::vec3(1.25f, 1.3f, 1.45f), kLeastSkyFill);
    look.groundFill = glm::max(a * glm::vec3(0.85f, 0.78f, 0.62f), kLeastGroundFill);
    return look;
}

}  // namespace eng

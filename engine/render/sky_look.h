#pragma once
// The colours of the sky and of the light it fills the scene with, from the scene's ambient
// light: a clear day at the default ambient, a dark overcast as it falls towards black (a
// storm sets it so). The horizon colour is also the fog's, so distant things fade into the
// sky behind them. No GL: the renderer reads it, tests check it.

#include <glm/glm.hpp>

namespace eng {

struct SkyLook {
    glm::vec3 zenith{0.0f};   ///< straight up
    glm::vec3 horizon{0.0f};  ///< at the horizon, and the fog's colour
    glm::vec3 cloud{0.0f};    ///< lit side of the clouds
    float cloudCover = 0.0f;  ///< 0 clear to 1 overcast: how much of the sky the clouds take
    /// Hemisphere fill: the light a face turned straight up gets from the sky, and one turned
    /// straight down from the ground; faces between get a mix. Never black, so a face turned
    /// from the sun still shows its shape.
    glm::vec3 skyFill{0.0f};
    glm::vec3 groundFill{0.0f};
};

/// The sky for a scene whose ambient light is `ambient`.
SkyLook skyLookFor(const glm::vec3& ambient);

}  // namespace eng

#pragma once
// The sky behind the scene: a gradient from the horizon's colour up to the zenith, clouds
// painted on a high layer, and a glow around the sun. Drawn after the opaque meshes at the
// far plane, so only the pixels nothing covers pay for it. Needs a current GL context.
// Internal to the back ends.

#include "engine/core/result.h"
#include "engine/render/scene_view.h"
#include "engine/render/sky_look.h"

#include <epoxy/gl.h>

namespace eng {

class SkyRenderer {
public:
    [[nodiscard]] Status init();
    void release();
    /// Draws the sky of `look` for `view` with the cloud coverage texture `clouds` (0: none);
    /// `sun` is the first sun's direction of travel, or zero for none.
    void draw(const SceneView& view, const SkyLook& look, GLuint clouds, const glm::vec3& sun);

private:
    GLuint program_ = 0, vao_ = 0;
    GLint uInverse_ = -1, uEye_ = -1, uZenith_ = -1, uHorizon_ = -1, uCloud_ = -1, uCover_ = -1,
          uClouds_ = -1, uSun_ = -1, uSunGlow_ = -1;
};

}  // namespace eng

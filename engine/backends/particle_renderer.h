#pragma once
// Draws particle streaks as GL lines over the finished opaque scene: blended, depth tested
// so the truck and buildings hide what falls behind them, without depth writes so streaks
// never hide each other. One vertex buffer refilled per frame. Needs a current GL context.
// Internal to the back ends.

#include "engine/core/result.h"
#include "engine/render/particle_field.h"
#include "engine/render/scene_view.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace eng {

class ParticleRenderer {
public:
    /// Compiles the shader and makes the buffer; the compiler's or linker's message on failure.
    [[nodiscard]] Status init();
    void shutdown();
    /// Draws `lines` (vertex pairs) seen from `view`, the colour of those that do not glow
    /// scaled by `light`.
    void draw(const SceneView& view, const std::vector<ParticleVertex>& lines, const glm::vec3& light,
              const glm::vec3& sky);

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uViewProjection_ = -1, uEye_ = -1, uLight_ = -1, uSky_ = -1, uFogDensity_ = -1;
};

}  // namespace eng

#pragma once
// The sun's shadow over a square of ground around what the camera looks at: the depth of the
// nearby meshes as seen along the sun, drawn into a depth texture each frame, which the lit
// programs compare against. Covers only the area near the camera, where a shadow shows; the
// rest of the scene reads as lit. Needs a current GL context. Internal to the back ends.
//
//   if (shadow.begin(view, sun)) { for (...) { bind; shadow.drawCasters(mesh, instances); } shadow.end(); }
//   glUniformMatrix4fv(p.uShadowMatrix, ..., shadow.matrix());

#include "engine/backends/gl_mesh.h"
#include "engine/core/result.h"
#include "engine/render/scene_view.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace eng {

class ShadowMap {
public:
    /// Texels a side of the depth texture.
    static constexpr int kSize = 1024;
    /// Half the side of the shadowed square, in metres.
    static constexpr float kHalfExtent = 42.0f;

    [[nodiscard]] Status init();
    void release();

    /// Places the square for `view` and the sun shining along `sunDirection`; false when
    /// there is no depth target, and matrix() then maps every point outside the map, so
    /// everything reads as lit.
    bool aim(const SceneView& view, const glm::vec3& sunDirection);
    /// Binds the depth target as aimed and clears it; false (nothing bound) without one.
    bool begin();
    /// True when an item with bounds `center`, `radius` can throw a shadow into the square.
    bool casts(const glm::vec3& center, float radius) const;
    /// True when an item with bounds `center`, `radius` reaches into the square, so a shadow
    /// can fall on it.
    bool receives(const glm::vec3& center, float radius) const;
    /// Draws `instances` of `mesh`, with its vertex array and per-instance model matrices
    /// (LitProgram::bindInstances) bound.
    void drawCasters(const GlMesh& mesh, GLsizei instances);
    /// Leaves the target; the caller rebinds its own framebuffer and viewport.
    void end();

    /// World position to shadow-map coordinates (0 to 1) and depth.
    const glm::mat4& matrix() const { return matrix_; }
    GLuint texture() const { return depth_; }

private:
    GLuint fbo_ = 0, depth_ = 0, program_ = 0;
    GLint uLightViewProjection_ = -1;
    glm::mat4 lightViewProjection_{1.0f};
    glm::mat4 matrix_{1.0f};
    glm::vec3 focus_{0.0f};
    bool failed_ = false;
};

}  // namespace eng

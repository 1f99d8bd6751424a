#pragma once
// OpenGL 3.3 core renderer of a SceneView: the built-in meshes lit by the scene's ambient
// light, its directional lights and up to kMaxLocalLights point and spot lights, a backdrop
// ground plane, distance fog into the sky colour. Needs a current GL context (SdlWindow).
// Internal to the back ends.
//
// init / shutdown around the context's life; per frame beginFrame, then drawScene.

#include "engine/backends/scene_view.h"

#include <epoxy/gl.h>

#include <array>
#include <string>

namespace eng {

class GlRenderer {
public:
    static constexpr int kMaxDirectionalLights = 4;

    /// Compiles the shader and uploads the meshes; false with `error` set on failure.
    bool init(std::string& error);
    void shutdown();
    /// Sets the viewport to `width` x `height` pixels and clears to the sky colour.
    void beginFrame(int width, int height);
    void drawScene(const SceneView& view);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    void drawMesh(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color);
    GLint uniform(const char* name) const;
    void drawGround(const SceneView& view);

    GLuint program_ = 0;
    std::array<Mesh, 4> meshes_{};  // indexed by Primitive
    Mesh ground_{};
    // Uniform locations, looked up once after linking.
    GLint uModel_ = -1, uNormal_ = -1, uColor_ = -1;
    GLint uViewProjection_ = -1, uAmbient_ = -1, uEye_ = -1, uSky_ = -1, uFogDensity_ = -1;
    GLint uDirectionalCount_ = -1, uLocalCount_ = -1;
    std::array<GLint, kMaxDirectionalLights> uDirectionalDir_{}, uDirectionalColor_{};
    std::array<GLint, kMaxLocalLights> uLocalPos_{}, uLocalDir_{}, uLocalColor_{}, uLocalRange_{}, uLocalCos_{};
};

}  // namespace eng

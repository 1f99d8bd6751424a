#pragma once
// The GL renderer's shader program for one count of directional and of local lights, with or
// without a texture, with or without shadows. Shadowed programs shade the first sun's light
// through the shadow map (texture unit LitProgram::kShadowUnit); meshes beyond the map's
// square use the unshadowed ones and skip the look-up. Each count is compiled into its own program so the
// light loops have fixed lengths the shader compiler unrolls: a software rasteriser runs loops of a length
// known only per draw at several times the cost, and both sides of every branch. Needs a
// current GL context. Internal to the back ends.

#include "engine/core/result.h"
#include "engine/render/scene_view.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <string>

namespace eng {

class LitProgram {
public:
    static constexpr int kMaxDirectionalLights = 4;
    /// Metres of a surface that one repeat of a texture covers.
    static constexpr float kTextureTileMetres = 4.0f;
    /// The texture unit the shadow map is bound to; surface textures use unit 0.
    static constexpr int kShadowUnit = 1;

    /// What each instance of a draw gives the program, as vertex attributes 2 (the model
    /// matrix, four columns) to 7; see bindInstances.
    struct Instance {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec2 textureOffset{0.0f};
        glm::vec2 unused{0.0f};
    };
    /// Points attributes 2 to 7 of the bound vertex array at the instances from `first` in
    /// the buffer bound to GL_ARRAY_BUFFER. The shadow pass reads the model matrix alone.
    static void bindInstances(size_t first);
    /// Enables attributes 2 to 7 of the bound vertex array as per-instance attributes.
    static void enableInstances();
    /// The vertex attribute of a per-vertex colour, multiplying the instance's colour; meshes
    /// that do not have it read white (setPlainTint, once a frame).
    static constexpr GLuint kTintAttribute = 8;
    /// The vertex attribute of the light a vertex's material gives off, added unshaded (fog
    /// still fades it); meshes that do not have it read none (setPlainTint).
    static constexpr GLuint kEmissiveAttribute = 9;
    /// Sets the constants the meshes without a tint or an emissive attribute read.
    static void setPlainTint();

    /// Compiles and links the program lighting with `directional` and `local` lights,
    /// sampling the texture if `textured` and shading the first sun through the shadow map if
    /// `shadowed`; the compiler's or linker's message on failure.
    [[nodiscard]] Status build(int directional, int local, bool textured, bool shadowed);
    void release();
    bool built() const { return id_ != 0; }
    GLuint id() const { return id_; }

    // Uniform locations (-1 where the program does not use one).
    GLint uTexture = -1, uFit = -1;
    GLint uViewProjection = -1, uSkyFill = -1, uGroundFill = -1, uEye = -1, uFogColor = -1, uFogDensity = -1;
    GLint uShadowMatrix = -1, uShadowMap = -1;
    std::array<GLint, kMaxDirectionalLights> uDirectionalDir{}, uDirectionalColor{};
    std::array<GLint, kMaxLocalLights> uLocalPos{}, uLocalDir{}, uLocalColor{}, uLocalRange{}, uLocalCos{};

    // What the renderer last set in this program, so a frame sets each uniform only when it
    // changes: the frame it set the per-frame uniforms in, and the local lights it set (bit i:
    // the view's local light i).
    long frameSet = -1;
    unsigned localLightsSet = ~0u;

private:
    GLuint id_ = 0;
};

}  // namespace eng

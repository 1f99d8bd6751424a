#include "engine/backends/lit_program.h"
#include "engine/backends/shader_program.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

// The suns and the hemisphere fill are summed per vertex: a face of the built-in meshes is
// flat, so its normal and the side it shows the viewer are the same at each corner and the
// sum is the same at each pixel (on the sphere and cylinder it varies smoothly). So is the
// fog: at the densities used it grows almost linearly with distance over a face's length,
// so the corners' fog interpolated costs the picture nothing and spares every pixel a root
// and an exponential. The first sun's shadow and point and spot lights change across a face
// and are shaded per pixel.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: one draw call shows every item of a batch.
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec2 aTextureOffset;
// Per vertex where a mesh has it: the colour of a model's material, for the parts of one
// model joined in one mesh. Meshes without it read white (LitProgram::setPlainTint).
layout(location = 8) in vec4 aTint;
// Per vertex where a mesh has it: the light a model's material gives off (a lamp), added to
// the shaded colour; meshes without it read none.
layout(location = 9) in vec3 aEmissive;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
uniform vec3 uSkyFill;
uniform vec3 uGroundFill;
uniform vec3 uDirectionalDir[DIRECTIONAL_SLOTS];
uniform vec3 uDirectionalColor[DIRECTIONAL_SLOTS];
uniform float uFogDensity;
out vec3 vLight;
out float vFog;
flat out vec4 vColor;
flat out vec3 vEmissive;
#if SHADOWED
out vec3 vSun;
out vec3 vShadow;
#endif
#if LOCAL_COUNT > 0
out vec3 vWorld;
out vec3 vNormal;
#endif
#if TEXTURED
uniform vec2 uFit;
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vColor = aColor * aTint;
    vEmissive = aEmissive;
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vec3 toEye = uEye - world.xyz;
    // Faces are lit from the side the viewer sees, so mirrored scales light correctly.
    if (dot(n, toEye) < 0.0) n = -n;
    vFog = clamp(1.0 - exp(-uFogDensity * length(toEye)), 0.0, 1.0);
    // Hemisphere fill: sky light from above, the ground's bounce from below.
    vec3 light = mix(uGroundFill, uSkyFill, 0.5 + 0.5 * n.y);
#if SHADOWED
    // The first sun casts the shadow map's shadows; it is kept apart to be shadowed per pixel.
    vSun = uDirectionalColor[0] * max(dot(n, -uDirectionalDir[0]), 0.0);
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * 0.06, 1.0)).xyz;
    for (int i = 1; i < DIRECTIONAL_COUNT; ++i)
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
#else
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i)
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
#endif
    vLight = light;
#if LOCAL_COUNT > 0
    vWorld = world.xyz;
    vNormal = n;
#endif
#if TEXTURED
    // The texture lies on each face in metres of the object's own axes, one tile per
    // TEXTURE_TILE metres; on a top or bottom face u runs along the object's forward (z)
    // axis, on the others along its width (x), else along z. An axis of uFit at 1 instead
    // fits one tile across the face (a road's lines at its edges). Worked out per vertex: the
    // corners of a flat face share its normal, so the result is exact on boxes and planes
    // and close on round meshes, and each pixel only samples.
    vec3 m = aPosition * vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
    vec3 a = abs(aNormal);
    vec2 uv, face;
    if (a.y >= a.x && a.y >= a.z) { uv = m.zx; face = aPosition.zx; }
    else if (a.z >= a.x) { uv = m.xy; face = aPosition.xy; }
    else { uv = m.zy; face = aPosition.zy; }
    vUv = mix(uv / TEXTURE_TILE, face + 0.5, uFit) + aTextureOffset;
#endif
    gl_Position = uViewProjection * world;
}
)";

// DIRECTIONAL_COUNT, LOCAL_COUNT and TEXTURED are defined ahead of this text, and the array
// sizes DIRECTIONAL_SLOTS and LOCAL_SLOTS: the counts, but at least one, as GLSL asks. What a
// program does not use is left out rather than switched off by a uniform: a software
// rasteriser runs both sides of a branch for every pixel.
const char* kFragmentShader = R"(
in vec3 vLight;
in float vFog;
flat in vec4 vColor;
flat in vec3 vEmissive;
#if SHADOWED
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if LOCAL_COUNT > 0
in vec3 vWorld;
in vec3 vNormal;
#endif
#if TEXTURED
in vec2 vUv;
#endif
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec3 uLocalPos[LOCAL_SLOTS];
uniform vec3 uLocalDir[LOCAL_SLOTS];
uniform vec3 uLocalColor[LOCAL_SLOTS];
uniform float uLocalRange[LOCAL_SLOTS];
uniform float uLocalCos[LOCAL_SLOTS];
void main() {
    vec3 light = vLight;
#if SHADOWED
    // Outside the shadow map's square the border reads as lit.
    light += vSun * texture(uShadowMap, vShadow);
#endif
#if LOCAL_COUNT > 0
    // Not normalised again: on a flat face the corners' normals are equal, and between the
    // corners of a round part they shorten a little, which only dims a lamp there slightly.
    vec3 n = vNormal;
    for (int i = 0; i < LOCAL_COUNT; ++i) {
        vec3 d = uLocalPos[i] - vWorld;
        float inverse = inversesqrt(max(dot(d, d), 1e-8));
        float dist = dot(d, d) * inverse;
        vec3 l = d * inverse;
        float fade = clamp(1.0 - dist / uLocalRange[i], 0.0, 1.0);
        fade *= fade;
        if (uLocalCos[i] > -1.0)
            fade *= smoothstep(uLocalCos[i], mix(uLocalCos[i], 1.0, 0.25), dot(-l, uLocalDir[i]));
        light += uLocalColor[i] * max(dot(n, l), 0.0) * fade;
    }
#endif
    vec3 base = vColor.rgb;
#if TEXTURED
    base *= texture(uTexture, vUv).rgb;
#endif
    // A lamp's own light is not shaded: it shows as bright in a storm or an unlit hall.
    fragColor = vec4(mix(base * light + vEmissive, uFogColor, vFog), vColor.a);
}
)";

}  // namespace

Status LitProgram::build(int directional, int local, bool textured, bool shadowed) {
    release();
    const std::string header = fmt::format(
        "#version 330 core\n#define DIRECTIONAL_COUNT {}\n#define DIRECTIONAL_SLOTS {}\n"
        "#define LOCAL_COUNT {}\n#define LOCAL_SLOTS {}\n#define TEXTURED {}\n#define TEXTURE_TILE {:.1f}\n"
        "#define SHADOWED {}\n",
        directional, std::max(directional, 1), local, std::max(local, 1), textured ? 1 : 0,
        kTextureTileMetres, shadowed && directional > 0 ? 1 : 0);
    const Result<GLuint> linked =
        linkShaderProgram(header + kVertexShader, header + kFragmentShader, "scene");
    if (!linked) return fail(linked.error());
    id_ = *linked;
    auto uniform = [this](const std::string& name) { return glGetUniformLocation(id_, name.c_str()); };
    uTexture = uniform("uTexture");
    uFit = uniform("uFit");
    uShadowMatrix = uniform("uShadowMatrix");
    uShadowMap = uniform("uShadowMap");
    uViewProjection = uniform("uViewProjection");
    uSkyFill = uniform("uSkyFill");
    uGroundFill = uniform("uGroundFill");
    uEye = uniform("uEye");
    uFogColor = uniform("uFogColor");
    uFogDensity = uniform("uFogDensity");
    for (int i = 0; i < kMaxDirectionalLights; ++i) {
        uDirectionalDir[i] = uniform(fmt::format("uDirectionalDir[{}]", i));
        uDirectionalColor[i] = uniform(fmt::format("uDirectionalColor[{}]", i));
    }
    for (int i = 0; i < kMaxLocalLights; ++i) {
        uLocalPos[i] = uniform(fmt::format("uLocalPos[{}]", i));
        uLocalDir[i] = uniform(fmt::format("uLocalDir[{}]", i));
        uLocalColor[i] = uniform(fmt::format("uLocalColor[{}]", i));
        uLocalRange[i] = uniform(fmt::format("uLocalRange[{}]", i));
        uLocalCos[i] = uniform(fmt::format("uLocalCos[{}]", i));
    }
    return ok();
}

void LitProgram::setPlainTint() {
    glVertexAttrib4f(kTintAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(kEmissiveAttribute, 0.0f, 0.0f, 0.0f);
}

void LitProgram::enableInstances() {
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

void LitProgram::bindInstances(size_t first) {
    const auto at = [first](size_t offset) {
        return reinterpret_cast<const void*>(first * sizeof(Instance) +
                                             offset);  // NOLINT(performance-no-int-to-ptr)
    };
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, textureOffset)));
}

void LitProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

}  // namespace eng

/*
 * Paints the sky as one oversized triangle at depth 1, with gradient, clouds and sun worked out
 * per pixel in the fragment shader. init builds the program and looks up the uniforms that draw
 * fills from the view and the look on each call. Before a successful init and after release the
 * program handle is 0 and draw does nothing.
 */
#include "engine/backends/sky_renderer.h"

#include "engine/backends/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {

// One triangle over the whole view at the far plane; each corner carries the direction it
// looks along, which the rasteriser interpolates linearly across the screen.
const char* kVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
const vec2 kCorners[3] = vec2[3](vec2(-1, -1), vec2(3, -1), vec2(-1, 3));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uEye;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
// Directions below the horizon clamp to up = 0, which gives the plain horizon colour and no cloud.
// The 0.15 keeps the layer division finite there. The sun's disc fades in between about 2.6 and
// 1.6 degrees from its centre, the arc cosines of 0.9990 and 0.9996.
const char* kFragmentShader = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uCloud;
uniform float uCover;
uniform sampler2D uClouds;
uniform vec3 uSun;
uniform vec3 uSunGlow;
void main() {
    vec3 d = normalize(vDirection);
    float up = max(d.y, 0.0);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up));
    // Clouds on a flat layer overhead, thinning into the haze towards the horizon.
    vec2 layer = d.xz / (up + 0.15) * 0.18;
    float coverage = texture(uClouds, layer).r;
    float cloud = smoothstep(1.0 - uCover, 1.25 - uCover, coverage) * smoothstep(0.0, 0.2, up);
    sky = mix(sky, uCloud * (0.8 + 0.2 * coverage), cloud);
    // The glow by repeated squaring (toSun to the 16th) and the disc by a narrow step: a
    // software rasteriser pays dearly for pow.
    float toSun = max(dot(d, -uSun), 0.0);
    float glow = toSun * toSun;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    sky += uSunGlow * (smoothstep(0.9990, 0.9996, toSun) + 0.25 * glow) * (1.0 - cloud);
    fragColor = vec4(sky, 1.0);
}
)";

}  // namespace

Status SkyRenderer::init() {
    const Result<GLuint> linked = linkShaderProgram(kVertexShader, kFragmentShader, "sky");
    if (!linked) return fail(linked.error());
    program_ = *linked;
    // A uniform the GLSL compiler drops gives -1, which the glUniform calls silently ignore.
    auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
    uInverse_ = at("uInverseViewProjection");
    uEye_ = at("uEye");
    uZenith_ = at("uZenith");
    uHorizon_ = at("uHorizon");
    uCloud_ = at("uCloud");
    uCover_ = at("uCover");
    uClouds_ = at("uClouds");
    uSun_ = at("uSun");
    uSunGlow_ = at("uSunGlow");
    // A core profile refuses to draw without a vertex array bound, even one with no attributes.
    glGenVertexArrays(1, &vao_);  // the corners come from gl_VertexID
    return ok();
}

void SkyRenderer::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vao_ = program_ = 0;
}

void SkyRenderer::draw(const SceneView& view, const SkyLook& look, GLuint clouds, const glm::vec3& sun) {
    if (!program_) return;
    // Takes the clip-space corners back to world positions; the view's translation is still in it,
    // which is why the shader subtracts uEye.
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    glUseProgram(program_);
    glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(uEye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(uZenith_, 1, glm::value_ptr(look.zenith));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(look.horizon));
    glUniform3fv(uCloud_, 1, glm::value_ptr(look.cloud));
    // Cover 0 puts the shader's cloud edges at 1.0 and 1.25, which no coverage up to 1 passes, so
    // no cloud shows. Cover 0.4 puts them at 0.6 and 0.85.
    glUniform1f(uCover_, clouds ? look.cloudCover : 0.0f);
    const bool hasSun = glm::dot(sun, sun) > 1e-6f;
    // Cloudier skies dim the sun: cover 0.4 leaves 0.6 of the tint, (0.6, 0.552, 0.45).
    const glm::vec3 glow =
        hasSun ? glm::vec3(1.0f, 0.92f, 0.75f) * (1.0f - look.cloudCover) : glm::vec3(0.0f);
    // Normalising a zero vector would give NaN, which even a zero glow would not cancel, so a
    // sunless sky gets an arbitrary unit direction.
    glUniform3fv(uSun_, 1, glm::value_ptr(hasSun ? glm::normalize(sun) : glm::vec3(0, -1, 0)));
    glUniform3fv(uSunGlow_, 1, glm::value_ptr(glow));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds);
    glUniform1i(uClouds_, 0);
    // Only where no mesh has written depth: the cleared far plane passes the test.
    glDepthFunc(GL_LEQUAL);
    // The sky is tested against depth but leaves it untouched. The depth test itself must already
    // be enabled by the caller, or the sky would cover the meshes.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // glClear obeys this mask too, so leaving it off would stop later depth clears. The depth
    // function, blending, culling, program and texture binding stay as set here.
    glDepthMask(GL_TRUE);
}

}  // namespace eng

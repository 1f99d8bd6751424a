/*
 * Draws all discs with one instanced call. The buffer holds one vec4 per disc, and the vertex
 * shader builds the square around it from the vertex number, so no corner data is uploaded. The
 * init step fixes that layout once; each draw packs the discs, refills the buffer and records its
 * counts for the accessors. A zero program handle, before init succeeds or after release, makes
 * draw skip its GL work.
 */
#include "engine/backends/round_shadow_renderer.h"

#include "engine/backends/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace eng {

namespace {

// Each disc is a square of two triangles on the ground, its corners from the vertex number;
// the disc's centre and radius come per instance.
const char* kDiscVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aDisc;  // per instance: centre, radius
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uFogDensity;
out vec2 vAt;
flat out float vStrength;
const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
    vAt = kCorners[gl_VertexID];
    vec3 world = aDisc.xyz + vec3(vAt.x, 0.0, vAt.y) * aDisc.w;
    // Far discs fade with the ground they lie on.
    vStrength = exp(-uFogDensity * length(uEye - aDisc.xyz));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
// Darkest at the centre, fading to nothing at the rim.
const char* kDiscFragmentShader = R"(#version 330 core
in vec2 vAt;
flat in float vStrength;
out vec4 fragColor;
void main() {
    float shade = 0.65 * (1.0 - smoothstep(0.35, 1.0, length(vAt)));
    fragColor = vec4(0.0, 0.0, 0.0, shade * vStrength);
}
)";

}  // namespace

Status RoundShadowRenderer::init() {
    const Result<GLuint> linked = linkShaderProgram(kDiscVertexShader, kDiscFragmentShader, "round shadow");
    if (!linked) return fail(linked.error());
    program_ = *linked;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uEye_ = glGetUniformLocation(program_, "uEye");
    uFogDensity_ = glGetUniformLocation(program_, "uFogDensity");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // One tightly packed vec4 per disc; the null pointer is byte offset 0 in the bound vbo_, not
    // client memory.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    // Advances the attribute once per instance. Without it, the six corners of a square would each
    // read a different disc.
    glVertexAttribDivisor(0, 1);
    glBindVertexArray(0);
    return ok();
}

// Handles go back to zero, so releasing twice is harmless.
void RoundShadowRenderer::release() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
}

void RoundShadowRenderer::draw(const SceneView& view, const std::vector<RoundShadowDisc>& discs) {
    // Reset ahead of the early return, so a skipped draw reports zero rather than the previous
    // frame's counts.
    drawCalls_ = triangles_ = 0;
    if (discs.empty() || !program_) return;
    std::vector<glm::vec4> packed;
    packed.reserve(discs.size());
    // Centre goes in xyz and radius in w, the order the vertex shader reads from aDisc.
    for (const RoundShadowDisc& d : discs) packed.emplace_back(d.center, d.radius);
    // The vertex array already refers to vbo_, so refilling the same buffer needs no new attribute
    // setup.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(glm::vec4)), packed.data(),
                 GL_STREAM_DRAW);
    glUseProgram(program_);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uEye_, 1, glm::value_ptr(view.eye));
    // Fade is measured from the eye to the disc's centre, so it is uniform across a disc. At
    // density 0.01 and distance 100 the strength is about 0.37, and the centre's alpha falls from
    // 0.65 to about 0.24.
    glUniform1f(uFogDensity_, view.fogDensity);
    glEnable(GL_BLEND);
    // The target's alpha stays 1, as the copy over the window takes it as it is.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Discs must not write depth, or they could hide one another where they overlap. Whether depth
    // is tested is left as the caller set it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    // Six vertices per instance: 3 discs run 18 vertices and make 6 triangles, still one draw
    // call.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(packed.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawCalls_ = 1;
    triangles_ = 2L * static_cast<long>(packed.size());
}

}  // namespace eng

/*
 * Draws a list of coloured line vertices as one blended GL_LINES call, lit and fogged in the
 * shaders. The init step links the program, looks up its uniforms and records the vertex layout in
 * the vertex array; each draw then only refills the buffer, sets the uniforms and issues the call.
 * The program handle doubles as the ready flag: while it is zero, before a successful init or
 * after shutdown, draw does nothing.
 */
#include "engine/backends/particle_renderer.h"
#include "engine/backends/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

// Glow picks between the scene's light and full brightness. With a colour channel of 0.8 and light
// 0.5, glow 0 gives 0.4, glow 1 keeps 0.8, and glow 0.5 gives a factor of 0.75, so 0.6.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aGlow;
uniform mat4 uViewProjection;
uniform vec3 uLight;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = vec4(aColor.rgb * mix(uLight, vec3(1.0), aGlow), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Unshaded: streaks take the scene's light as a whole (unless they glow) and fade into the
// fog like the meshes.
const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFogDensity;
void main() {
    float fog = clamp(1.0 - exp(-uFogDensity * length(uEye - vWorld)), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uSky, fog), vColor.a * (1.0 - fog));
}
)";

}  // namespace

// A link failure returns before any handle is stored, so the object stays empty and can still be
// drawn with or shut down without effect.
Status ParticleRenderer::init() {
    const Result<GLuint> linked = linkShaderProgram(kVertexShader, kFragmentShader, "particle");
    if (!linked) return fail(linked.error());
    program_ = *linked;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uEye_ = glGetUniformLocation(program_, "uEye");
    uLight_ = glGetUniformLocation(program_, "uLight");
    uSky_ = glGetUniformLocation(program_, "uSky");
    uFogDensity_ = glGetUniformLocation(program_, "uFogDensity");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The pointer call ties the attribute to the buffer bound at that moment, so vbo_ must be
    // bound first. The index must match the shader's layout location, and a change to
    // ParticleVertex must keep component counts and types in step.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, glow)));
    glBindVertexArray(0);
    return ok();
}

// Zeroing the handles makes a second call harmless and turns later draws into no-ops.
void ParticleRenderer::shutdown() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
}

void ParticleRenderer::draw(const SceneView& view, const std::vector<ParticleVertex>& lines,
                            const glm::vec3& light, const glm::vec3& sky) {
    if (!view.hasCamera || lines.empty() || !program_) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The target's alpha stays 1: the scene is copied over the window with it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(program_);
    // The view applies first, then the projection, as GLM multiplies column vectors from the
    // right.
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uEye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(uLight_, 1, glm::value_ptr(light));
    glUniform3fv(uSky_, 1, glm::value_ptr(sky));
    // Density 0 means no fog. At density 0.01 and distance 100 the fog is 1 - exp(-1), about 0.63,
    // which leaves 0.37 of the streak's alpha.
    glUniform1f(uFogDensity_, view.fogDensity);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame, so the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(ParticleVertex)),
                 lines.data(), GL_STREAM_DRAW);
    // The count is in vertices: 6 make 3 separate streaks, and GL ignores an unpaired last one.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    // Depth writes must come back on, since clearing the depth buffer obeys this mask too. The
    // depth test stays enabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace eng

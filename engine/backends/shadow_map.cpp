#include "engine/backends/shadow_map.h"

#include "engine/backends/shader_program.h"
#include "engine/core/log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace eng {

namespace {

const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;  // per instance, as in the lit programs
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";
const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

/// How far the sun's eye stands back from the focus, and how deep its view reaches.
constexpr float kSunDistance = 150.0f;
constexpr float kSunDepth = 300.0f;
/// The square's centre lies this far ahead of the camera, where the view meets the ground.
constexpr float kFocusAhead = 22.0f;

/// A map that maps every point outside the texture: used when there is no depth target.
const glm::mat4 kOutside = glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 4.0f, 0.0f));

}  // namespace

Status ShadowMap::init() {
    const Result<GLuint> linked = linkShaderProgram(kDepthVertexShader, kDepthFragmentShader, "shadow");
    if (!linked) return fail(linked.error());
    program_ = *linked;
    uLightViewProjection_ = glGetUniformLocation(program_, "uLightViewProjection");

    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering compares the four nearest texels: a shadow edge softened for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[] = {1.0f, 1.0f, 1.0f, 1.0f};  // beyond the square: nothing casts
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("Renderer: no shadow map (status {:#x}); scenes are drawn without shadows", status);
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
        failed_ = true;
    }
    matrix_ = kOutside;
    return ok();
}

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (program_) glDeleteProgram(program_);
    fbo_ = depth_ = program_ = 0;
    failed_ = false;
}

bool ShadowMap::aim(const SceneView& view, const glm::vec3& sunDirection) {
    matrix_ = kOutside;
    if (failed_ || !fbo_) return false;
    const glm::vec3 sun = glm::normalize(sunDirection);
    // The camera's forward axis (+Z in view space), flattened onto the ground.
    glm::vec3 forward(view.view[0][2], 0.0f, view.view[2][2]);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    focus_ = glm::vec3(view.eye.x, view.groundY, view.eye.z) + forward * kFocusAhead;

    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(focus_ - sun * kSunDistance, focus_, up);
    // Whole texels only: as the camera moves the map slides by texel steps, so shadow edges
    // do not crawl.
    const float texel = 2.0f * kHalfExtent / static_cast<float>(kSize);
    const glm::vec4 origin = lightView * glm::vec4(focus_, 1.0f);
    const glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * lightView;
    const glm::mat4 projection =
        glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 1.0f, kSunDepth);
    lightViewProjection_ = projection * lightView;
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    matrix_ = toTexture * lightViewProjection_;
    return true;
}

bool ShadowMap::begin() {
    if (failed_ || !fbo_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed back a little, so lit faces do not shadow themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
    return true;
}

bool ShadowMap::casts(const glm::vec3& center, float radius) const {
    // The ground and other wide slabs only receive; a mesh casts when its bounds come within
    // the square (its shadow may fall a little beyond, which the border leaves lit).
    if (radius > kHalfExtent) return false;
    const glm::vec2 d(center.x - focus_.x, center.z - focus_.z);
    const float reach = kHalfExtent * 1.42f + radius + center.y - focus_.y;
    return glm::dot(d, d) < reach * reach;
}

bool ShadowMap::receives(const glm::vec3& center, float radius) const {
    // The square turns with the sun and lies slanted on the ground: the circle round its
    // corners, widened by the item's own size.
    const glm::vec2 d(center.x - focus_.x, center.z - focus_.z);
    const float reach = kHalfExtent * 1.5f + radius;
    return glm::dot(d, d) < reach * reach;
}

void ShadowMap::drawCasters(const GlMesh& mesh, GLsizei instances) { drawInstanced(mesh, instances); }

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

}  // namespace eng

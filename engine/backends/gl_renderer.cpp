#include "engine/backends/gl_renderer.h"

#include "engine/backends/primitive_meshes.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

const glm::vec3 kSky{0.58f, 0.72f, 0.86f};
const glm::vec4 kGround{0.42f, 0.47f, 0.38f, 1.0f};
constexpr float kGroundHalfSize = 5000.0f;  // metres

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFogDensity;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDir[4];
uniform vec3 uDirectionalColor[4];
uniform int uLocalCount;
uniform vec3 uLocalPos[8];
uniform vec3 uLocalDir[8];
uniform vec3 uLocalColor[8];
uniform float uLocalRange[8];
uniform float uLocalCos[8];
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    // Faces are lit from the side the viewer sees, so mirrored scales light correctly.
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i)
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
    for (int i = 0; i < uLocalCount; ++i) {
        vec3 d = uLocalPos[i] - vWorld;
        float dist = max(length(d), 1e-4);
        vec3 l = d / dist;
        float fade = clamp(1.0 - dist / uLocalRange[i], 0.0, 1.0);
        fade *= fade;
        if (uLocalCos[i] > -1.0)
            fade *= smoothstep(uLocalCos[i], mix(uLocalCos[i], 1.0, 0.25), dot(-l, uLocalDir[i]));
        light += uLocalColor[i] * max(dot(n, l), 0.0) * fade;
    }
    vec3 colour = uColor.rgb * light;
    float fog = 1.0 - exp(-uFogDensity * length(toEye));
    fragColor = vec4(mix(colour, uSky, clamp(fog, 0.0, 1.0)), uColor.a);
}
)";

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = fmt::format("{} shader: {}", type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlRenderer::init(std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = fmt::format("shader link: {}", log);
        shutdown();
        return false;
    }
    uModel_ = uniform("uModel");
    uNormal_ = uniform("uNormal");
    uColor_ = uniform("uColor");
    uViewProjection_ = uniform("uViewProjection");
    uAmbient_ = uniform("uAmbient");
    uEye_ = uniform("uEye");
    uSky_ = uniform("uSky");
    uFogDensity_ = uniform("uFogDensity");
    uDirectionalCount_ = uniform("uDirectionalCount");
    uLocalCount_ = uniform("uLocalCount");
    auto element = [this](const char* array, int i) { return uniform(fmt::format("{}[{}]", array, i).c_str()); };
    for (int i = 0; i < kMaxDirectionalLights; ++i) {
        uDirectionalDir_[i] = element("uDirectionalDir", i);
        uDirectionalColor_[i] = element("uDirectionalColor", i);
    }
    for (int i = 0; i < kMaxLocalLights; ++i) {
        uLocalPos_[i] = element("uLocalPos", i);
        uLocalDir_[i] = element("uLocalDir", i);
        uLocalColor_[i] = element("uLocalColor", i);
        uLocalRange_[i] = element("uLocalRange", i);
        uLocalCos_[i] = element("uLocalCos", i);
    }

    auto upload = [](const std::vector<MeshVertex>& vertices) {
        Mesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindVertexArray(0);
        m.count = static_cast<GLsizei>(vertices.size());
        return m;
    };
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Plane})
        meshes_[static_cast<size_t>(p)] = upload(primitiveTriangles(p));
    ground_ = upload(primitiveTriangles(Primitive::Plane));
    return true;
}

void GlRenderer::shutdown() {
    auto release = [](Mesh& m) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        m = Mesh{};
    };
    for (Mesh& m : meshes_) release(m);
    release(ground_);
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

GLint GlRenderer::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlRenderer::beginFrame(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::drawMesh(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void GlRenderer::drawGround(const SceneView& view) {
    glm::mat4 ground = glm::translate(glm::mat4(1.0f), {view.eye.x, view.groundY, view.eye.z});
    ground = glm::scale(ground, {2 * kGroundHalfSize, 1.0f, 2 * kGroundHalfSize});
    drawMesh(ground_, ground, kGround);
}

void GlRenderer::drawScene(const SceneView& view) {
    if (!view.hasCamera || !program_) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // scenes may mirror meshes with negative scales
    glDisable(GL_BLEND);
    glUseProgram(program_);

    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(view.ambient));
    glUniform3fv(uEye_, 1, glm::value_ptr(view.eye));
    glUniform3fv(uSky_, 1, glm::value_ptr(kSky));
    // Fog reaches about two thirds at the far clip, so distant things fade rather than pop.
    glUniform1f(uFogDensity_, 1.1f / std::max(view.farClip, 1.0f));

    int directional = 0, local = 0;
    for (const LightItem& l : view.lights) {
        if (l.kind == LightItem::Kind::Directional) {
            if (directional == kMaxDirectionalLights) continue;
            glUniform3fv(uDirectionalDir_[directional], 1, glm::value_ptr(l.direction));
            glUniform3fv(uDirectionalColor_[directional], 1, glm::value_ptr(l.color));
            ++directional;
        } else {
            if (local == kMaxLocalLights) continue;
            glUniform3fv(uLocalPos_[local], 1, glm::value_ptr(l.position));
            glUniform3fv(uLocalDir_[local], 1, glm::value_ptr(l.direction));
            glUniform3fv(uLocalColor_[local], 1, glm::value_ptr(l.color));
            glUniform1f(uLocalRange_[local], std::max(l.range, 0.01f));
            glUniform1f(uLocalCos_[local], l.cosHalfAngle);
            ++local;
        }
    }
    glUniform1i(uDirectionalCount_, directional);
    glUniform1i(uLocalCount_, local);

    // Most of the backdrop ground lies hidden under the level's own ground and meshes: drawn
    // after the opaque items, the depth test skips its shading wherever they cover it.
    bool groundDrawn = false, blending = false;
    for (const DrawItem& item : view.items) {
        if (item.color.a < 1.0f && !blending) {
            drawGround(view);
            groundDrawn = true;
            // Transparent items come last; they test depth but leave it for each other.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        drawMesh(meshes_[static_cast<size_t>(item.primitive)], item.model, item.color);
    }
    if (!groundDrawn) drawGround(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace eng

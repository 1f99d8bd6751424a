/*
 * Builds a GL program from two sources, handing each step's failure back with the driver's log.
 * linkShaderProgram compiles the vertex stage, then the fragment stage, then links; each early
 * return first deletes the objects made so far, so the caller owns a program only on success.
 */
#include "engine/backends/shader_program.h"

#include <fmt/format.h>

namespace eng {

namespace {

[[nodiscard]] Result<GLuint> compile(GLenum type, const std::string& source, const std::string& what) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // glGetShaderInfoLog cuts a longer log to fit and ends it with a null; the log must be
        // read before the shader is deleted.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return fail(
            fmt::format("{} {} shader: {}", what, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

}  // namespace

Result<GLuint> linkShaderProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                 const std::string& what) {
    const Result<GLuint> vertex = compile(GL_VERTEX_SHADER, vertexSource, what);
    if (!vertex) return fail(vertex.error());
    const GLuint vs = *vertex;
    const Result<GLuint> fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (!fragment) {
        // Not attached to a program yet, so nothing else would free it.
        glDeleteShader(vs);
        return fail(fragment.error());
    }
    const GLuint fs = *fragment;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live until the program goes, also on
    // the link failure below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return fail(fmt::format("{} link: {}", what, log));
    }
    return program;
}

}  // namespace eng

#pragma once
// Compiling and linking a GLSL program from a vertex and a fragment source, with the
// compiler's or linker's message on failure. Internal to the back ends.

#include <epoxy/gl.h>

#include <string>

namespace eng {

/// Returns the linked program, or 0 with `error` set to "<what> vertex shader: ...",
/// "<what> fragment shader: ..." or "<what> link: ...". Nothing is left allocated on failure.
GLuint linkShaderProgram(const std::string& vertexSource, const std::string& fragmentSource,
                         const std::string& what, std::string& error);

}  // namespace eng

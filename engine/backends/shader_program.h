#pragma once
// Compiling and linking a GLSL program from a vertex and a fragment source, with the
// compiler's or linker's message on failure. Internal to the back ends.

#include "engine/core/result.h"

#include <epoxy/gl.h>

#include <string>

namespace eng {

/// The linked program, or the failure "<what> vertex shader: ...", "<what> fragment shader:
/// ..." or "<what> link: ...". Nothing is left allocated on failure.
[[nodiscard]] Result<GLuint> linkShaderProgram(const std::string& vertexSource,
                                               const std::string& fragmentSource, const std::string& what);

}  // namespace eng

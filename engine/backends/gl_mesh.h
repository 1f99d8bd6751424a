#pragma once
// A mesh as the GL back end draws it: a vertex array whose triangles are either its vertices
// in order (the built-in meshes) or a range of its index buffer (one level of detail of a
// model part, all levels sharing one buffer). The vertex array has the instance attributes
// enabled (LitProgram::enableInstances), so any mesh draws in instanced batches. Needs a
// current GL context. Internal to the back ends.

#include <epoxy/gl.h>

#include <cstdint>

namespace eng {

struct GlMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;               ///< vertices, or indices when `indexed`
    bool indexed = false;            ///< 32-bit indices from the vertex array's index buffer
    std::uintptr_t indexOffset = 0;  ///< where its indices start, in bytes
};

/// Draws `instances` copies of `mesh`, whose vertex array is bound with the instances
/// pointed at, through the program in use.
inline void drawInstanced(const GlMesh& mesh, GLsizei instances) {
    if (mesh.indexed)
        glDrawElementsInstanced(
            GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(mesh.indexOffset),  // NOLINT(performance-no-int-to-ptr)
            instances);
    else
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, instances);
}

}  // namespace eng

#include "engine/backends/gl_model_meshes.h"

#include "engine/backends/lit_program.h"

#include <cstddef>

namespace eng {

const std::vector<GlModelMeshes::Part>& GlModelMeshes::parts(const ModelShape& shape) {
    if (auto it = uploaded_.find(shape.id); it != uploaded_.end()) return it->second;
    std::vector<Part>& out = uploaded_[shape.id];
    for (const ModelPart& part : shape.parts) {
        Part p;
        p.material = part.material;
        // All levels share one index buffer, one after the other.
        std::vector<std::uint32_t> indices;
        for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level) {
            GlMesh& mesh = p.levels[level];
            mesh.indexed = true;
            mesh.indexOffset = indices.size() * sizeof(std::uint32_t);
            mesh.count = static_cast<GLsizei>(part.indices[level].size());
            indices.insert(indices.end(), part.indices[level].begin(), part.indices[level].end());
        }
        glGenVertexArrays(1, &p.vao);
        glGenBuffers(1, &p.vbo);
        glGenBuffers(1, &p.ibo);
        glBindVertexArray(p.vao);
        glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.vertices.size() * sizeof(MeshVertex)),
                     part.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        LitProgram::enableInstances();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ibo);  // recorded in the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        for (GlMesh& mesh : p.levels) {
            mesh.vao = p.vao;
            mesh.vbo = p.vbo;
        }
        out.push_back(p);
    }
    return out;
}

void GlModelMeshes::release() {
    for (auto& [id, parts] : uploaded_)
        for (Part& p : parts) {
            glDeleteBuffers(1, &p.vbo);
            glDeleteBuffers(1, &p.ibo);
            glDeleteVertexArrays(1, &p.vao);
        }
    uploaded_.clear();
}

}  // namespace eng

#include "engine/backends/gl_model_meshes.h"

#include "engine/backends/lit_program.h"

#include <cstddef>

namespace eng {

namespace {

using LevelIndices = std::array<std::vector<std::uint32_t>, kMeshDetails>;

GlModelMeshes::Part upload(const std::vector<MeshVertex>& vertices, const LevelIndices& levels) {
    GlModelMeshes::Part p;
    // All levels share one index buffer, one after the other.
    std::vector<std::uint32_t> indices;
    for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level) {
        GlMesh& mesh = p.levels[level];
        mesh.indexed = true;
        mesh.indexOffset = indices.size() * sizeof(std::uint32_t);
        mesh.count = static_cast<GLsizei>(levels[level].size());
        indices.insert(indices.end(), levels[level].begin(), levels[level].end());
    }
    glGenVertexArrays(1, &p.vao);
    glGenBuffers(1, &p.vbo);
    glGenBuffers(1, &p.ibo);
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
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
    return p;
}

void release(GlModelMeshes::Part& p) {
    glDeleteBuffers(1, &p.vbo);
    glDeleteBuffers(1, &p.ibo);
    glDeleteVertexArrays(1, &p.vao);
}

}  // namespace

const GlModelMeshes::Shape& GlModelMeshes::shape(const ModelShape& shape) {
    if (auto it = uploaded_.find(shape.id); it != uploaded_.end()) return it->second;
    Shape& out = uploaded_[shape.id];
    std::vector<MeshVertex> joined;
    LevelIndices joinedLevels;
    for (const ModelPart& part : shape.parts) {
        Part& p = out.parts.emplace_back(upload(part.vertices, part.indices));
        p.material = part.material;
        // The shadow needs no materials: every part in one mesh, one draw.
        const auto base = static_cast<std::uint32_t>(joined.size());
        joined.insert(joined.end(), part.vertices.begin(), part.vertices.end());
        for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level)
            for (std::uint32_t i : part.indices[level]) joinedLevels[level].push_back(base + i);
    }
    out.whole = upload(joined, joinedLevels);
    return out;
}

void GlModelMeshes::release() {
    for (auto& [id, shape] : uploaded_) {
        for (Part& p : shape.parts) eng::release(p);
        eng::release(shape.whole);
    }
    uploaded_.clear();
}

}  // namespace eng

/*
 * Turns a model shape into GL buffers on first request and hands back the same copy afterwards,
 * looked up by shape id. A miss joins the shape's parts on the CPU, then sends each resulting mesh
 * through one upload routine that fills a vertex buffer, packs all levels of detail into one index
 * buffer and records each level's range. The resulting vertex arrays have their instance
 * attributes enabled but not yet pointed at data, which is left to the draw.
 */
#include "engine/backends/gl_model_meshes.h"

#include "engine/backends/lit_program.h"
#include "engine/render/joined_model_parts.h"

#include <cstddef>
#include <type_traits>

namespace eng {

namespace {

/// Points the bound vertex array's attributes at the vertices in the bound array buffer:
/// position and normal, and for vertices with their material's look its colour and, if
/// `glowing`, its light.
template <typename Vertex>
void pointAttributes(bool glowing) {
    // A MeshVertex starts either vertex kind, so its fields lie at the same offsets in both.
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    if constexpr (std::is_same_v<Vertex, MaterialVertex>) {
        glEnableVertexAttribArray(LitProgram::kTintAttribute);
        glVertexAttribPointer(LitProgram::kTintAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MaterialVertex, tint)));
        // Left off, the attribute reads the renderer's constant: no light of its own.
        if (glowing) {
            glEnableVertexAttribArray(LitProgram::kEmissiveAttribute);
            glVertexAttribPointer(LitProgram::kEmissiveAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(MaterialVertex, emissive)));
        }
    }
    LitProgram::enableInstances();
}

template <typename Vertex>
GlModelMeshes::Part upload(const std::vector<Vertex>& vertices, const LevelIndices& levels, bool glowing) {
    GlModelMeshes::Part p;
    // All levels share one index buffer, one after the other.
    std::vector<std::uint32_t> indices;
    for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level) {
        // Equal neighbours chain back to the first of their run: if level 1 equals level 0 and
        // level 2 differs, this gives 0, 0, 2; if all three are equal, 0, 0, 0.
        p.drawnLevel[level] =
            level > 0 && levels[level] == levels[level - 1] ? p.drawnLevel[level - 1] : level;
        GlMesh& mesh = p.levels[level];
        mesh.indexed = true;
        // Taken before this level's indices are appended, so it is the level's start: after a
        // level 0 of 300 indices, level 1 starts at byte 1200.
        mesh.indexOffset = indices.size() * sizeof(std::uint32_t);
        mesh.count = static_cast<GLsizei>(levels[level].size());
        indices.insert(indices.end(), levels[level].begin(), levels[level].end());
    }
    glGenVertexArrays(1, &p.vao);
    glGenBuffers(1, &p.vbo);
    glGenBuffers(1, &p.ibo);
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    pointAttributes<Vertex>(glowing);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ibo);  // recorded in the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // The array buffer binding is not part of a vertex array, so the vertices bound above still
    // feed this one; the index buffer binding is, so it must be made again.
    if (glowing) {
        glGenVertexArrays(1, &p.unlitVao);
        glBindVertexArray(p.unlitVao);
        pointAttributes<Vertex>(false);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ibo);
    }
    glBindVertexArray(0);
    // Copied once counts and offsets are filled in, so the two sets differ only in the vertex
    // array given below.
    p.unlit = p.levels;
    for (GlMesh& mesh : p.levels) {
        mesh.vao = p.vao;
        mesh.vbo = p.vbo;
    }
    for (GlMesh& mesh : p.unlit) {
        mesh.vao = glowing ? p.unlitVao : p.vao;
        mesh.vbo = p.vbo;
    }
    return p;
}

void release(GlModelMeshes::Part& p) {
    if (p.unlitVao) glDeleteVertexArrays(1, &p.unlitVao);
    glDeleteBuffers(1, &p.vbo);
    glDeleteBuffers(1, &p.ibo);
    glDeleteVertexArrays(1, &p.vao);
}

}  // namespace

const GlModelMeshes::Shape& GlModelMeshes::shape(const ModelShape& shape) {
    if (auto it = uploaded_.find(shape.id); it != uploaded_.end()) return it->second;
    // Map entries stay put as others are added, so references to shapes and their meshes hold
    // until release().
    Shape& out = uploaded_[shape.id];
    const JoinedModelParts joined = joinModelParts(shape);
    for (const JoinedModelParts::Separate& own : joined.separate) {
        const ModelPart& part = shape.parts[own.part];
        Part& p = out.parts.emplace_back(upload(own.vertices, part.indices, own.glows));
        p.material = part.material;
    }
    out.whole = upload(joined.whole, joined.wholeLevels, false);
    if (!joined.tinted.empty()) out.tinted = upload(joined.tinted, joined.tintedLevels, joined.tintedGlows);
    return out;
}

void GlModelMeshes::release() {
    for (auto& [id, shape] : uploaded_) {
        for (Part& p : shape.parts) eng::release(p);
        eng::release(shape.whole);
        // The tinted part keeps a zero vertex array when the shape had nothing to join there.
        if (shape.tinted.vao) eng::release(shape.tinted);
    }
    // Forgetting the ids makes the next request for a shape upload it afresh.
    uploaded_.clear();
}

}  // namespace eng

#include "engine/backends/gl_model_meshes.h"

#include "engine/backends/lit_program.h"

#include <cstddef>
#include <type_traits>

namespace eng {

namespace {

using LevelIndices = std::array<std::vector<std::uint32_t>, kMeshDetails>;

/// A vertex of the parts joined with their materials' colours.
struct TintedVertex {
    MeshVertex vertex;
    glm::vec4 tint{1.0f};
};

/// Whether a part's material can join the tinted mesh: one of plain colour, not the paint
/// (which takes each object's own colour and texture).
bool joinsTinted(const ModelMaterial& m) { return m.name != kPaintMaterial && m.texture.empty(); }

template <typename Vertex>
GlModelMeshes::Part upload(const std::vector<Vertex>& vertices, const LevelIndices& levels) {
    GlModelMeshes::Part p;
    // All levels share one index buffer, one after the other.
    std::vector<std::uint32_t> indices;
    for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level) {
        p.drawn[level] = level > 0 && levels[level] == levels[level - 1] ? p.drawn[level - 1] : level;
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // A MeshVertex starts either vertex kind, so its fields lie at the same offsets in both.
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    if constexpr (std::is_same_v<Vertex, TintedVertex>) {
        glEnableVertexAttribArray(LitProgram::kTintAttribute);
        glVertexAttribPointer(LitProgram::kTintAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(TintedVertex, tint)));
    }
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
    std::vector<TintedVertex> tinted;
    LevelIndices joinedLevels, tintedLevels;
    auto append = [](auto& vertices, LevelIndices& levels, const ModelPart& part, glm::vec4 tint) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const MeshVertex& v : part.vertices) {
            if constexpr (std::is_same_v<std::decay_t<decltype(vertices[0])>, TintedVertex>)
                vertices.push_back({v, tint});
            else
                vertices.push_back(v);
        }
        for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level)
            for (std::uint32_t i : part.indices[level]) levels[level].push_back(base + i);
    };
    for (const ModelPart& part : shape.parts) {
        // The shadow needs no materials: every part in one mesh, one draw.
        append(joined, joinedLevels, part, glm::vec4(1.0f));
        // Parts of plain colour differ only in it: one mesh with the colour in its vertices
        // draws them all at once. The paint and textured parts keep a mesh each.
        const ModelMaterial& material = shape.materials[part.material];
        if (joinsTinted(material)) {
            append(tinted, tintedLevels, part, material.baseColor);
            continue;
        }
        Part& p = out.parts.emplace_back(upload(part.vertices, part.indices));
        p.material = part.material;
    }
    out.whole = upload(joined, joinedLevels);
    if (!tinted.empty()) out.tinted = upload(tinted, tintedLevels);
    return out;
}

void GlModelMeshes::release() {
    for (auto& [id, shape] : uploaded_) {
        for (Part& p : shape.parts) eng::release(p);
        eng::release(shape.whole);
        if (shape.tinted.vao) eng::release(shape.tinted);
    }
    uploaded_.clear();
}

}  // namespace eng

/*
 * Walks a shape's parts once and sorts them into buffers: every part goes into the whole mesh,
 * then either into the tinted mesh or into an entry of its own. Both joined meshes grow through
 * one helper, which is told what vertex to make. Entries of their own get vertices but no index
 * lists.
 */
#include "engine/render/joined_model_parts.h"

namespace eng {

namespace {

bool glows(const ModelMaterial& m) { return m.emissive != glm::vec3(0.0f); }

template <typename Vertex, typename MakeVertex>
void append(std::vector<Vertex>& vertices, LevelIndices& levels, const ModelPart& part, MakeVertex make) {
    // Part indices count from the part's own first vertex, so they move up by the vertices already
    // there: after 24 vertices, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : part.vertices) vertices.push_back(make(v));
    for (size_t level = 0; level < static_cast<size_t>(kMeshDetails); ++level)
        for (std::uint32_t i : part.indices[level]) levels[level].push_back(base + i);
}

}  // namespace

bool joinsTinted(const ModelMaterial& m) { return m.name != kPaintMaterial && m.texture.empty(); }

JoinedModelParts joinModelParts(const ModelShape& shape) {
    JoinedModelParts out;
    for (size_t i = 0; i < shape.parts.size(); ++i) {
        const ModelPart& part = shape.parts[i];
        append(out.whole, out.wholeLevels, part, [](const MeshVertex& v) { return v; });
        const ModelMaterial& material = shape.materials[part.material];
        // Parts of plain colour differ only in it: one mesh with the colour in its vertices
        // draws them all at once.
        if (joinsTinted(material)) {
            append(out.tinted, out.tintedLevels, part, [&](const MeshVertex& v) {
                return MaterialVertex{v, material.baseColor, material.emissive};
            });
            out.tintedGlows = out.tintedGlows || glows(material);
            continue;
        }
        JoinedModelParts::Separate& own = out.separate.emplace_back();
        // Tinted parts are skipped, so this differs from the entry's place in the list: if part 0
        // was tinted, the first entry holds 1.
        own.part = i;
        own.glows = glows(material);
        own.vertices.reserve(part.vertices.size());
        for (const MeshVertex& v : part.vertices)
            own.vertices.push_back({v, glm::vec4(1.0f), material.emissive});
    }
    return out;
}

}  // namespace eng

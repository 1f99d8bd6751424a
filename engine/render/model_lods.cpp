#include "engine/render/model.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

// Share of the full level's triangles each lower level aims at, and the largest error it may
// make doing so, relative to the part's size: at the distances the levels are drawn from
// (primitive_meshes.cpp, meshDetailFor) the difference stays within about a pixel.
constexpr float kLevelShare[kMeshDetails] = {1.0f, 0.5f, 0.2f};
constexpr float kLevelError[kMeshDetails] = {0.0f, 0.02f, 0.08f};
// A part whose surface is less than this share of its shape's is left out of a lower level:
// lamps, glass and trim vanish into a few pixels at those sizes, and every part is a draw of
// its own, which costs a software rasteriser far more than its pixels.
constexpr float kLeastAreaShare[kMeshDetails] = {0.0f, 0.02f, 0.08f};

float surfaceArea(const ModelPart& part) {
    const std::vector<std::uint32_t>& full = part.indices[0];
    float area = 0.0f;
    for (size_t t = 0; t + 2 < full.size(); t += 3) {
        const glm::vec3 a = part.vertices[full[t]].position, b = part.vertices[full[t + 1]].position,
                        c = part.vertices[full[t + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

void optimizePart(ModelPart& part) {
    std::vector<std::uint32_t>& full = part.indices[0];
    if (full.empty() || part.vertices.empty()) return;
    // Equal vertices become one, so the cache can reuse them.
    std::vector<unsigned int> remap(part.vertices.size());
    const size_t unique =
        meshopt_generateVertexRemap(remap.data(), full.data(), full.size(), part.vertices.data(),
                                    part.vertices.size(), sizeof(MeshVertex));
    std::vector<MeshVertex> vertices(unique);
    meshopt_remapVertexBuffer(vertices.data(), part.vertices.data(), part.vertices.size(), sizeof(MeshVertex),
                              remap.data());
    meshopt_remapIndexBuffer(full.data(), full.data(), full.size(), remap.data());
    meshopt_optimizeVertexCache(full.data(), full.data(), full.size(), vertices.size());
    meshopt_optimizeVertexFetch(vertices.data(), full.data(), full.size(), vertices.data(), vertices.size(),
                                sizeof(MeshVertex));
    part.vertices = std::move(vertices);

    // Hard edges split vertices by normal; the lower levels are simplified over the positions
    // alone so those seams do not hold every edge in place.
    std::vector<unsigned int> shadow(full.size());
    meshopt_generateShadowIndexBuffer(shadow.data(), full.data(), full.size(), part.vertices.data(),
                                      part.vertices.size(), sizeof(glm::vec3), sizeof(MeshVertex));
    for (size_t level = 1; level < static_cast<size_t>(kMeshDetails); ++level) {
        const std::vector<std::uint32_t>& previous = part.indices[level - 1];
        const auto target = static_cast<size_t>(static_cast<float>(full.size()) * kLevelShare[level]) / 3 * 3;
        // The level is simplified from the one above it, which may already be smaller than
        // this level's share of the full mesh: then there is nothing left to take away.
        if (target >= shadow.size()) {
            part.indices[level] = previous;
            continue;
        }
        std::vector<unsigned int> lod(shadow.size());
        lod.resize(meshopt_simplify(lod.data(), shadow.data(), shadow.size(), &part.vertices[0].position.x,
                                    part.vertices.size(), sizeof(MeshVertex), target, kLevelError[level], 0,
                                    nullptr));
        // A part that would lose every triangle keeps the level above.
        if (lod.empty() || lod.size() >= previous.size()) {
            part.indices[level] = previous;
            continue;
        }
        meshopt_optimizeVertexCache(lod.data(), lod.data(), lod.size(), part.vertices.size());
        part.indices[level].assign(lod.begin(), lod.end());
        shadow.assign(lod.begin(), lod.end());
    }
}

}  // namespace

void optimizeShape(ModelShape& shape) {
    bool any = false;
    std::vector<float> areas;
    float total = 0.0f;
    for (ModelPart& part : shape.parts) {
        optimizePart(part);
        areas.push_back(surfaceArea(part));
        total += areas.back();
        for (const MeshVertex& v : part.vertices) {
            shape.boundsMin = any ? glm::min(shape.boundsMin, v.position) : v.position;
            shape.boundsMax = any ? glm::max(shape.boundsMax, v.position) : v.position;
            any = true;
        }
    }
    // The largest part always stays, so no level of a shape is empty.
    for (size_t i = 0; i < shape.parts.size(); ++i)
        for (size_t level = 1; level < static_cast<size_t>(kMeshDetails); ++level)
            if (areas[i] < kLeastAreaShare[level] * total &&
                areas[i] < *std::max_element(areas.begin(), areas.end()))
                shape.parts[i].indices[level].clear();
}

}  // namespace eng

#pragma once
// How a renderer lays out a model shape's parts (engine/render/model.h) in vertex buffers,
// worked out without a GL context so it can be tested: the parts of plain colour joined in
// one mesh with their material's colour and light in each vertex, the paint and the textured
// parts each on their own (they take a texture or the object's own colour), and every part
// joined once more for the shadow pass, which needs no materials.

#include "engine/render/model.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

/// Triangles of one mesh at each level of detail (MeshDetail order), into its vertices.
using LevelIndices = std::array<std::vector<std::uint32_t>, kMeshDetails>;

/// A vertex with what its material gives it: a colour multiplying the object's, and the
/// light it gives off itself (a lamp's glow, added after shading).
struct MaterialVertex {
    MeshVertex vertex;
    glm::vec4 tint{1.0f};
    glm::vec3 emissive{0.0f};
};

struct JoinedModelParts {
    /// A part drawn on its own: the paint or a textured material, in the colour the
    /// renderer gives it (tint white).
    struct Separate {
        size_t part = 0;  ///< into the shape's parts
        std::vector<MaterialVertex> vertices;
        bool glows = false;  ///< its material gives off light
    };
    /// The parts of plain colour, joined; no vertices when there are none.
    std::vector<MaterialVertex> tinted;
    LevelIndices tintedLevels;
    bool tintedGlows = false;        ///< some of them give off light
    std::vector<Separate> separate;  ///< in the shape's parts' order
    /// Every part, for the shadow pass.
    std::vector<MeshVertex> whole;
    LevelIndices wholeLevels;
};

/// Whether a part's material can join the tinted mesh: one of plain colour, not the paint
/// (which takes each object's own colour and texture).
bool joinsTinted(const ModelMaterial& material);

JoinedModelParts joinModelParts(const ModelShape& shape);

}  // namespace eng

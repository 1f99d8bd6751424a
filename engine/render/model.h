#pragma once
// Models: meshes, their node hierarchy and materials, read from glTF 2.0 binary files (.glb)
// below the content folder. A model is the asset type "Model", named by its path inside the
// content folder ("models/truck_1.glb"); a mesh renderer draws the whole model or the subtree
// of one named node, so the objects of a prefab that carry components (a wheel that turns, a
// lamp) can each draw their own part of one model.
//
//   auto truck = AssetLibrary::instance().load<Model>("models/truck_1.glb");
//   const ModelShape* wheel = truck->shape("Wheel");   // null: no node of that name
//
// Reading keeps no image data: a texture is the painted pattern named by its image's file
// stem (engine/render/procedural_textures.h), so the engine needs no image decoder.

#include "engine/core/fields.h"
#include "engine/render/primitive_meshes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// The material name whose colour and texture a mesh renderer replaces with its own material's:
/// the paint of a truck, which the game swaps at run time.
inline constexpr const char* kPaintMaterial = "Paint";

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    float roughness = 1.0f;
    glm::vec3 emissive{0.0f};  ///< light it gives off itself (lamps)
    std::string texture;       ///< painted pattern's name; "" for none
};

/// One material's triangles within a shape: shared vertices and one index list per level of
/// detail (MeshDetail order: full, then the two lower levels meshoptimizer made). A part of
/// small surface has no triangles at the lower levels: it is not drawn there at all.
struct ModelPart {
    size_t material = 0;  ///< index into Model::materials()
    std::vector<MeshVertex> vertices;
    std::array<std::vector<std::uint32_t>, kMeshDetails> indices;
};

/// What a renderer draws: the triangles of a node subtree in that node's own space, merged
/// by material so each material is one draw.
struct ModelShape {
    std::vector<ModelPart> parts;
    std::vector<ModelMaterial> materials;  ///< the model's, indexed by ModelPart::material
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    /// Unique over the process's life, so a renderer's uploaded copy never outlives its shape.
    std::uint64_t id = 0;
};

struct ModelNode {
    std::string name;
    glm::mat4 local{1.0f};  ///< relative to the parent node
    int mesh = -1;          ///< glTF mesh index; -1 for none
    std::vector<int> children;
};

class Model final : public Asset {
public:
    static constexpr const char* kTypeName = "Model";

    const std::vector<ModelMaterial>& materials() const { return materials_; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    /// The whole scene of the file ("") or the subtree of the first node named `node`, with
    /// that node at the origin; null when the model has no such node.
    const ModelShape* shape(const std::string& node) const;

private:
    friend std::shared_ptr<Model> readModel(const std::string& bytes, const std::string& label);
    std::vector<ModelMaterial> materials_;
    std::vector<ModelNode> nodes_;
    std::map<std::string, ModelShape> shapes_;
};

/// Reads a .glb file's bytes; raises LoadError "<label>: <what is wrong>" for anything that
/// is not a well-formed model of triangles with positions and normals.
std::shared_ptr<Model> readModel(const std::string& bytes, const std::string& label);

/// The asset loader of "Model" files; raises LoadError naming the file.
std::shared_ptr<Asset> loadModel(const std::string& name, const std::filesystem::path& file);

/// Makes `shape` ready to draw: merges equal vertices, orders vertices and triangles for the
/// vertex cache and fills the lower levels of detail from the full one, leaving out of them
/// the parts of least surface (but never the largest); sets the bounds.
void optimizeShape(ModelShape& shape);

}  // namespace eng

#pragma once
// A model as the generator builds it: materials and a tree of named nodes, each holding one
// mesh per material; written out as a glTF 2.0 binary file (.glb).

#include "tools/modelgen/parts.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelgen {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    float roughness = 0.8f;
    float metallic = 0.0f;
    glm::vec3 emissive{0.0f};
    /// A painted pattern of the engine, by name; "" for none.
    std::string texture;
};

struct Node {
    std::string name;
    glm::vec3 translation{0.0f};
    float yawDegrees = 0.0f;
    std::map<std::string, Mesh> meshes;  ///< by material name
    std::vector<std::unique_ptr<Node>> children;

    /// The mesh of `material` in this node, made on first use.
    Mesh& operator[](const std::string& material) { return meshes[material]; }
    Node& child(std::string childName, glm::vec3 at = glm::vec3(0.0f), float yaw = 0.0f);
};

class ModelDocument {
public:
    explicit ModelDocument(std::string rootName) { root_.name = std::move(rootName); }

    /// Declares a material; meshes refer to it by name.
    void material(std::string name, glm::vec4 color, float roughness = 0.8f, float metallic = 0.0f,
                  glm::vec3 emissive = glm::vec3(0.0f), std::string texture = {}) {
        materials_.push_back({std::move(name), color, roughness, metallic, emissive, std::move(texture)});
    }
    Node& root() { return root_; }

    /// The .glb file's bytes. Raises std::runtime_error for a mesh whose material was
    /// never declared.
    std::string glb() const;

private:
    std::vector<Material> materials_;
    Node root_;
};

}  // namespace modelgen

/*
 * Turns a tree of named nodes into the bytes of a binary glTF file. ModelDocument::glb makes a
 * Writer, which first lays down the materials, then walks the tree depth first from the root, and
 * last wraps the root in a scene and serialises it. Parts of a glTF model refer to each other by
 * array position, so the helpers append and hand back the index of what they added; removing or
 * reordering entries would break those references. Geometry of the whole tree shares one buffer.
 */
#include "tools/modelgen/model_document.h"

#include "engine/render/gltf.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace modelgen {

// The list holds pointers, so the returned reference stays valid when later children make the list
// grow. A repeated name adds a second node and does not find the first.
Node& Node::child(std::string childName, glm::vec3 at, float yaw) {
    auto node = std::make_unique<Node>();
    node->name = std::move(childName);
    node->translation = at;
    node->yawDegrees = yaw;
    children.push_back(std::move(node));
    return *children.back();
}

namespace {

class Writer {
public:
    explicit Writer(const std::vector<Material>& materials) : materials_(materials) {
        gltf_.asset.version = "2.0";
        gltf_.asset.generator = "truckgame-modelgen";
        // view() writes to buffers[0], so this buffer must exist before the first mesh is added.
        gltf_.buffers.emplace_back();
        for (const Material& m : materials) addMaterial(m);
    }

    int node(const Node& n) {
        tinygltf::Node out;
        out.name = n.name;
        if (n.translation != glm::vec3(0.0f))
            out.translation = {n.translation.x, n.translation.y, n.translation.z};
        if (n.yawDegrees != 0.0f) {
            // glTF stores a rotation as x, y, z, w: a yaw of 90 degrees gives about (0, 0.707, 0,
            // 0.707).
            const glm::quat q = glm::angleAxis(glm::radians(n.yawDegrees), glm::vec3(0, 1, 0));
            out.rotation = {q.x, q.y, q.z, q.w};
        }
        tinygltf::Mesh mesh;
        mesh.name = n.name;
        // The map is sorted by material name, so primitives come out in that order whatever order
        // the meshes were made in.
        for (const auto& [materialName, m] : n.meshes) {
            if (m.empty()) continue;
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.material = materialIndex(materialName);
            prim.attributes["POSITION"] = vectors(m, true);
            prim.attributes["NORMAL"] = vectors(m, false);
            prim.indices = indices(m);
            mesh.primitives.push_back(std::move(prim));
        }
        // glTF requires a mesh to have at least one primitive, so a node that only groups others
        // gets none.
        if (!mesh.primitives.empty()) {
            gltf_.meshes.push_back(std::move(mesh));
            out.mesh = static_cast<int>(gltf_.meshes.size() - 1);
        }
        // The parent takes its index before its children: a root with two leaves gets 0 and they
        // get 1 and 2. The recursion can reallocate the node array, so the child list is set
        // afterwards through the index, not a kept reference.
        const auto index = static_cast<int>(gltf_.nodes.size());
        gltf_.nodes.push_back(out);
        std::vector<int> children;
        for (const auto& c : n.children) children.push_back(node(*c));
        gltf_.nodes[static_cast<size_t>(index)].children = children;
        return index;
    }

    std::string finish(int root) {
        tinygltf::Scene scene;
        scene.nodes = {root};
        gltf_.scenes.push_back(scene);
        gltf_.defaultScene = 0;
        std::ostringstream out;
        tinygltf::TinyGLTF writer;
        // The last two arguments turn indented JSON off and the binary container on.
        if (!writer.WriteGltfSceneToStream(&gltf_, out, false, true))
            throw std::runtime_error("the glTF library could not write the model");
        return out.str();
    }

private:
    void addMaterial(const Material& m) {
        tinygltf::Material out;
        out.name = m.name;
        out.pbrMetallicRoughness.baseColorFactor = {m.color.r, m.color.g, m.color.b, m.color.a};
        out.pbrMetallicRoughness.roughnessFactor = m.roughness;
        out.pbrMetallicRoughness.metallicFactor = m.metallic;
        out.emissiveFactor = {m.emissive.r, m.emissive.g, m.emissive.b};
        if (!m.texture.empty()) {
            tinygltf::Image image;
            // Only a path is recorded here; no pixels are read. Each textured material adds its
            // own image and texture, even when two name the same pattern.
            image.uri = "textures/" + m.texture + ".png";
            image.mimeType = "image/png";
            gltf_.images.push_back(image);
            tinygltf::Texture texture;
            texture.source = static_cast<int>(gltf_.images.size() - 1);
            gltf_.textures.push_back(texture);
            out.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(gltf_.textures.size() - 1);
        }
        gltf_.materials.push_back(out);
    }

    // The constructor adds materials in this list's order, so a position here is also the glTF
    // index. With a repeated name the first declaration wins.
    int materialIndex(const std::string& name) const {
        for (size_t i = 0; i < materials_.size(); ++i)
            if (materials_[i].name == name) return static_cast<int>(i);
        throw std::runtime_error("mesh of undeclared material '" + name + "'");
    }

    /// Appends `bytes` to the buffer, aligned to 4, as a buffer view; its index.
    int view(const void* bytes, size_t size, int target) {
        std::vector<unsigned char>& data = gltf_.buffers[0].data;
        while (data.size() % 4 != 0) data.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        // The offset is taken before the resize and the copy's target after it, as growing the
        // buffer may move its bytes.
        v.byteOffset = data.size();
        v.byteLength = size;
        v.target = target;
        data.resize(data.size() + size);
        std::memcpy(data.data() + v.byteOffset, bytes, size);
        gltf_.bufferViews.push_back(v);
        return static_cast<int>(gltf_.bufferViews.size() - 1);
    }

    int vectors(const Mesh& m, bool positions) {
        std::vector<float> values;
        // The bounds start inside out, so the first vertex sets both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& v : m.vertices) {
            const glm::vec3 x = positions ? v.position : v.normal;
            values.insert(values.end(), {x.x, x.y, x.z});
            lo = glm::min(lo, x);
            hi = glm::max(hi, x);
        }
        tinygltf::Accessor a;
        a.bufferView = view(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = TINYGLTF_TYPE_VEC3;
        a.count = m.vertices.size();
        if (positions) {  // glTF asks for the bounds of positions
            a.minValues = {lo.x, lo.y, lo.z};
            a.maxValues = {hi.x, hi.y, hi.z};
        }
        gltf_.accessors.push_back(a);
        return static_cast<int>(gltf_.accessors.size() - 1);
    }

    int indices(const Mesh& m) {
        tinygltf::Accessor a;
        // Indices need no offset, as each primitive has vertex accessors of its own that count
        // from zero.
        a.bufferView = view(m.indices.data(), m.indices.size() * sizeof(std::uint32_t),
                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = m.indices.size();
        gltf_.accessors.push_back(a);
        return static_cast<int>(gltf_.accessors.size() - 1);
    }

    // Held by reference: the document's material list must outlive the writer.
    const std::vector<Material>& materials_;
    tinygltf::Model gltf_;
};

}  // namespace

std::string ModelDocument::glb() const {
    Writer writer(materials_);
    const int root = writer.node(root_);
    return writer.finish(root);
}

}  // namespace modelgen

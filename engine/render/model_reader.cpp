/*
 * Turns the bytes of a binary glTF file into a Model: its materials, its nodes, and one shape of
 * triangles for the whole scene and for each distinct node name the scene reaches. loadModel reads
 * the file and hands its bytes to readModel, which goes in a fixed order: materials, meshes,
 * nodes, then a walk down the scene's tree that places each mesh in the shapes open above it.
 * Later steps lean on earlier checks, as the walk indexes nodes and meshes without testing them
 * again. Reader turns accessors into plain vectors, and broken data ends the load with a LoadError
 * that starts with the file's label.
 */
#include "engine/data/content.h"
#include "engine/data/json_file.h"
#include "engine/render/gltf.h"
#include "engine/render/model.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// A model of the game has a few thousand vertices; far more is a broken or hostile file, and
// refusing it keeps a load from taking the machine's memory.
constexpr size_t kMaxElements = size_t{1} << 22;
// Node trees deeper than this are no model anyone made: a file that nests them so is refused
// before the walk runs out of stack.
constexpr int kMaxNodeDepth = 64;

// Atomic, so models loaded on several threads still get distinct shape ids. Counting starts at 1.
std::atomic<std::uint64_t> nextShapeId{1};

// Bounds-checked access to the buffers of one parsed glTF. It keeps a reference to the tinygltf
// model, which must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, std::string label) : gltf_(gltf), label_(std::move(label)) {}

    // Being noreturn, it lets callers treat a failed check as the end of the path: no fallback
    // value is needed after it.
    [[noreturn]] void bad(const std::string& what) const { throw LoadError(label_ + ": " + what); }

    /// The elements of accessor `index` as floats, `width` of them each (VEC3: 3).
    std::vector<float> floats(int index, int width, const std::string& what) const {
        const tinygltf::Accessor& a = accessor(index, what);
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width)
            bad(fmt::format("{} must be {} floats per element", what, width));
        const auto w = static_cast<size_t>(width);
        // The accessor's count was capped in accessor(), so this allocation is bounded before any
        // byte of the buffer is looked at.
        std::vector<float> out(a.count * w);
        const auto [data, stride] = elements(a, what, sizeof(float) * w);
        // Copied with memcpy because the bytes need not be aligned for a float. In an interleaved
        // buffer with 12 bytes of position and 12 of normal the stride is 24, so element 2 starts
        // at byte 48 and 12 bytes are taken.
        for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * w], data + i * stride, sizeof(float) * w);
        for (float v : out)
            if (!std::isfinite(v)) bad(what + " holds a number that is not finite");
        return out;
    }

    /// Accessor `index` as vertex indices, each checked against `vertexCount`.
    std::vector<std::uint32_t> indices(int index, size_t vertexCount, const std::string& what) const {
        const tinygltf::Accessor& a = accessor(index, what);
        if (a.type != TINYGLTF_TYPE_SCALAR) bad(what + " must be scalars");
        size_t size = 0;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
            // The call does not return, so `size` is 1, 2 or 4 from here on.
            default: bad(what + " must be unsigned bytes, shorts or ints");
        }
        const auto [data, stride] = elements(a, what, size);
        std::vector<std::uint32_t> out(a.count);
        for (size_t i = 0; i < a.count; ++i) {
            std::uint32_t v = 0;
            const unsigned char* p = data + i * stride;
            if (size == 1) v = p[0];
            // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
            if (size == 2) v = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
            if (size == 4) std::memcpy(&v, p, 4);
            // Later code uses these as subscripts without testing them again. With 3 vertices 0 to
            // 2 pass, and with none every index is refused.
            if (v >= vertexCount)
                bad(fmt::format("{}[{}] is {}, past the {} vertices", what, i, v, vertexCount));
            out[i] = v;
        }
        return out;
    }

    const std::string& label() const { return label_; }

private:
    const tinygltf::Accessor& accessor(int index, const std::string& what) const {
        if (index < 0 || static_cast<size_t>(index) >= gltf_.accessors.size())
            bad(fmt::format("{} names accessor {}, which does not exist", what, index));
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) bad(what + " is a sparse accessor, which models here do not use");
        if (a.count > kMaxElements)
            bad(fmt::format("{} has {} elements, more than {}", what, a.count, kMaxElements));
        return a;
    }

    /// The first element's bytes and the stride between elements of `a`, all inside its buffer.
    std::pair<const unsigned char*, size_t> elements(const tinygltf::Accessor& a, const std::string& what,
                                                     size_t elementSize) const {
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= gltf_.bufferViews.size())
            bad(what + " has no buffer view");
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf_.buffers.size())
            bad(what + "'s buffer view names no buffer");
        const std::vector<unsigned char>& buffer = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
        // A stride of 0 means tightly packed elements, so a VEC3 of floats then steps by its own
        // 12 bytes.
        const size_t stride = view.byteStride ? view.byteStride : elementSize;
        if (stride < elementSize) bad(what + "'s elements overlap (stride below the element size)");
        // Written as a subtraction because offset plus length could wrap round and look small; the
        // first test keeps the subtraction from going below zero.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            bad(what + "'s buffer view reaches past its buffer");
        // Must come before the span is worked out, where `a.count - 1` would wrap for an empty
        // accessor. The callers read nothing through this pointer, as their loops run zero times.
        if (a.count == 0) return {buffer.data(), stride};
        // Sizes are at most kMaxElements times a stride tinygltf keeps within 255 bytes: no overflow.
        const size_t span = a.byteOffset + stride * (a.count - 1) + elementSize;
        // The offset is tested by itself too, since a huge one could wrap the span to a small
        // number.
        if (a.byteOffset > view.byteLength || span > view.byteLength)
            bad(what + " reaches past its buffer view");
        return {buffer.data() + view.byteOffset + a.byteOffset, stride};
    }

    const tinygltf::Model& gltf_;
    std::string label_;
};

// The node's transform relative to its parent. A full matrix wins over separate translation,
// rotation and scale; without one the three are combined, and a part the node leaves out changes
// nothing.
glm::mat4 nodeMatrix(const tinygltf::Node& node, const Reader& reader, size_t index) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        // Both glTF and glm store matrices column by column, so the numbers are copied straight
        // across.
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    if (!node.matrix.empty()) reader.bad(fmt::format("node {}: `matrix` must have 16 numbers", index));
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and translation (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(static_cast<float>(node.translation[0]),
                                        static_cast<float>(node.translation[1]),
                                        static_cast<float>(node.translation[2])));
    // The glm constructor wants w first, hence index 3 leads. Normalizing keeps a quaternion that
    // is not quite of unit length from adding a scale.
    if (node.rotation.size() == 4)  // glTF stores x, y, z, w
        m *= glm::mat4_cast(glm::normalize(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    if (node.scale.size() == 3)
        m = glm::scale(m, glm::vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                                    static_cast<float>(node.scale[2])));
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(glm::value_ptr(m)[i]))
            reader.bad(fmt::format("node {}: its transform is not finite", index));
    return m;
}

/// One glTF primitive, read: its material and triangles in the mesh's own space.
struct RawPrimitive {
    // Index into the model's materials; the one after the file's own is the default.
    size_t material = 0;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Reads each primitive without applying any node transform, so one mesh can be placed many times
// by the walk in readModel. `defaultMaterial` must equal the number of materials in the file.
std::vector<RawPrimitive> readMesh(const tinygltf::Model& gltf, size_t meshIndex, size_t defaultMaterial,
                                   const Reader& reader) {
    std::vector<RawPrimitive> out;
    const tinygltf::Mesh& mesh = gltf.meshes[meshIndex];
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = mesh.primitives[p];
        const std::string where = fmt::format("mesh {} ('{}') primitive {}", meshIndex, mesh.name, p);
        // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is
        // triangles.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
            reader.bad(where + ": only triangle lists are drawn (mode 4)");
        const auto position = prim.attributes.find("POSITION");
        const auto normal = prim.attributes.find("NORMAL");
        if (position == prim.attributes.end()) reader.bad(where + " has no POSITION");
        if (normal == prim.attributes.end()) reader.bad(where + " has no NORMAL");
        const std::vector<float> positions = reader.floats(position->second, 3, where + " POSITION");
        const std::vector<float> normals = reader.floats(normal->second, 3, where + " NORMAL");
        // The loop below reads normals with the positions' subscripts, so the two must be equally
        // long.
        if (normals.size() != positions.size()) reader.bad(where + ": NORMAL and POSITION differ in count");
        RawPrimitive raw;
        // With 4 materials in the file, 0 to 3 are valid names and 4 is the default, which only a
        // primitive naming none may get.
        if (prim.material >= 0 && static_cast<size_t>(prim.material) >= defaultMaterial)
            reader.bad(fmt::format("{} names material {}, which does not exist", where, prim.material));
        raw.material = prim.material < 0 ? defaultMaterial : static_cast<size_t>(prim.material);
        const size_t count = positions.size() / 3;
        raw.vertices.resize(count);
        for (size_t i = 0; i < count; ++i) {
            glm::vec3 n(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
            // A normal of almost no length cannot be normalized without dividing by about zero, so
            // it becomes straight up.
            const float length = glm::length(n);
            raw.vertices[i] = {{positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]},
                               length > 1e-6f ? n / length : glm::vec3(0, 1, 0)};
        }
        if (prim.indices >= 0) {
            raw.indices = reader.indices(prim.indices, count, where + " indices");
        } else {
            // Without an index accessor the vertices are taken in order, three to a triangle.
            raw.indices.resize(count);
            for (size_t i = 0; i < count; ++i) raw.indices[i] = static_cast<std::uint32_t>(i);
        }
        if (raw.indices.size() % 3 != 0) reader.bad(where + ": its index count is not a multiple of 3");
        out.push_back(std::move(raw));
    }
    return out;
}

// Copies the factors and resolves the base colour texture to a bare name; no image pixels are used
// here.
ModelMaterial readMaterial(const tinygltf::Model& gltf, const tinygltf::Material& m, size_t index,
                           const Reader& reader) {
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() != 4)
        reader.bad(fmt::format("material {}: baseColorFactor needs 4 numbers", index));
    for (int i = 0; i < 4; ++i)
        out.baseColor[i] = static_cast<float>(pbr.baseColorFactor[static_cast<size_t>(i)]);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    if (m.emissiveFactor.size() == 3)
        out.emissive = {static_cast<float>(m.emissiveFactor[0]), static_cast<float>(m.emissiveFactor[1]),
                        static_cast<float>(m.emissiveFactor[2])};
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(out.baseColor[i]))
            reader.bad(fmt::format("material {}: its colour is not finite", index));
    // Goes from texture to image to file name, each index checked: a uri of "images/road.png"
    // gives "road". An image embedded without a uri has no name and is refused.
    if (const int t = pbr.baseColorTexture.index; t >= 0) {
        if (static_cast<size_t>(t) >= gltf.textures.size())
            reader.bad(fmt::format("material {} names texture {}, which does not exist", index, t));
        const int image = gltf.textures[static_cast<size_t>(t)].source;
        if (image < 0 || static_cast<size_t>(image) >= gltf.images.size())
            reader.bad(fmt::format("texture {} names no image", t));
        out.texture = std::filesystem::path(gltf.images[static_cast<size_t>(image)].uri).stem().string();
        if (out.texture.empty())
            reader.bad(fmt::format("image {} has no file name to take the pattern from", image));
    }
    return out;
}

}  // namespace

// The pointer leads into the model's own map, so it must not be kept longer than the model. Null
// means no shape has that name.
const ModelShape* Model::shape(const std::string& node) const {
    auto it = shapes_.find(node);
    return it == shapes_.end() ? nullptr : &it->second;
}

std::shared_ptr<Model> readModel(const std::string& bytes, const std::string& label) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()), ""))
        throw LoadError(label + ": not a glTF binary model: " + (error.empty() ? "unreadable" : error));
    const Reader reader(gltf, label);

    auto model = std::make_shared<Model>();
    for (size_t i = 0; i < gltf.materials.size(); ++i)
        model->materials_.push_back(readMaterial(gltf, gltf.materials[i], i, reader));
    // Taken before the default is appended, so it is both the count of the file's materials and
    // the default's index.
    const size_t defaultMaterial = model->materials_.size();
    model->materials_.push_back(ModelMaterial{});  // for primitives that name none

    std::vector<std::vector<RawPrimitive>> meshes;
    for (size_t i = 0; i < gltf.meshes.size(); ++i)
        meshes.push_back(readMesh(gltf, i, defaultMaterial, reader));

    // Nodes keep the file's order, so child and mesh numbers remain valid subscripts. Both are
    // checked here because the walk uses them directly.
    for (size_t i = 0; i < gltf.nodes.size(); ++i) {
        const tinygltf::Node& n = gltf.nodes[i];
        ModelNode node{n.name, nodeMatrix(n, reader, i), n.mesh, n.children};
        if (n.mesh >= 0 && static_cast<size_t>(n.mesh) >= meshes.size())
            reader.bad(fmt::format("node {} names mesh {}, which does not exist", i, n.mesh));
        for (int c : n.children)
            if (c < 0 || static_cast<size_t>(c) >= gltf.nodes.size())
                reader.bad(fmt::format("node {} has child {}, which does not exist", i, c));
        model->nodes_.push_back(std::move(node));
    }

    std::vector<int> roots;
    if (!gltf.scenes.empty()) {
        // Falls back to the first scene when the file names no default. A file without scenes
        // leaves `roots` empty and is refused below.
        const size_t scene = gltf.defaultScene >= 0 ? static_cast<size_t>(gltf.defaultScene) : 0;
        if (scene >= gltf.scenes.size())
            reader.bad(fmt::format("the default scene {} does not exist", scene));
        roots = gltf.scenes[scene].nodes;
        for (int r : roots)
            if (r < 0 || static_cast<size_t>(r) >= gltf.nodes.size())
                reader.bad(fmt::format("the scene names node {}, which does not exist", r));
    }
    if (roots.empty()) reader.bad("its scene has no nodes");

    // Walks the tree once: each node is reached at most once (a glTF hierarchy is a forest),
    // its mesh's triangles go to every shape of a node above it, in that node's space.
    std::vector<bool> reached(gltf.nodes.size(), false);
    // A shape still being collected during the walk: one for the whole scene and one for each node
    // above that started its own.
    struct Open {
        ModelShape* shape;
        glm::mat4 toShape;  // from the current node's space to the shape's
    };
    std::map<std::string, ModelShape> shapes;
    auto add = [&](ModelShape& shape, const std::vector<RawPrimitive>& mesh, const glm::mat4& m) {
        // The inverse transpose keeps normals upright to a stretched surface: under scale (2, 1,
        // 1) a normal (1, 1, 0) turns to (0.5, 1, 0) before it is normalized.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m)));
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        for (const RawPrimitive& raw : mesh) {
            // Primitives of one material are merged into one part, even across meshes and nodes.
            auto part = std::find_if(shape.parts.begin(), shape.parts.end(),
                                     [&](const ModelPart& p) { return p.material == raw.material; });
            if (part == shape.parts.end()) {
                shape.parts.push_back(ModelPart{raw.material, {}, {}});
                part = shape.parts.end() - 1;
            }
            // Indices count from their own primitive's first vertex. If the part already holds 24
            // vertices, index 2 becomes 26.
            const auto base = static_cast<std::uint32_t>(part->vertices.size());
            if (part->vertices.size() + raw.vertices.size() > kMaxElements)
                reader.bad("its meshes hold more vertices than a model may");
            for (const MeshVertex& v : raw.vertices) {
                glm::vec3 n = normal * v.normal;
                const float length = glm::length(n);
                part->vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)),
                                          length > 1e-6f ? n / length : glm::vec3(0, 1, 0)});
            }
            std::vector<std::uint32_t>& out = part->indices[0];
            // Mirrored, the triangle 0, 1, 2 is written as 0, 2, 1.
            for (size_t t = 0; t + 2 < raw.indices.size(); t += 3) {
                // A mirroring transform turns the winding round; turn it back.
                out.push_back(base + raw.indices[t]);
                out.push_back(base + raw.indices[t + (mirrored ? 2 : 1)]);
                out.push_back(base + raw.indices[t + (mirrored ? 1 : 2)]);
            }
        }
    };
    // A lambda cannot name itself, so it is passed in as `self`. `open` is taken by value: each
    // child starts from its parent's matrices, untouched by its siblings.
    auto walk = [&](auto&& self, int index, std::vector<Open> open, int depth) -> void {
        if (depth > kMaxNodeDepth) reader.bad(fmt::format("its nodes nest deeper than {}", kMaxNodeDepth));
        const auto i = static_cast<size_t>(index);
        if (reached[i]) reader.bad(fmt::format("node {} is reached twice in the hierarchy", index));
        reached[i] = true;
        const ModelNode& node = model->nodes_[i];
        // Done before the node's own shape is opened, so its local transform counts for the shapes
        // above but not for its own. With a root moved by 5 and its child by 2, the child's mesh
        // sits at 7 in the whole scene and at 2 in the root's shape.
        for (Open& o : open) o.toShape = o.toShape * node.local;
        // A named node starts a shape of its own, in its own space (the first of a name counts).
        if (!node.name.empty() && !shapes.contains(node.name)) {
            // std::map never moves its elements, so pointers held in `open` stay valid as more
            // shapes are added.
            ModelShape& own = shapes[node.name];
            open.push_back({&own, glm::mat4(1.0f)});
        }
        // The triangles are copied once per open shape: a mesh on a named wheel under a named
        // truck goes to the wheel, the truck and the whole scene.
        if (node.mesh >= 0)
            for (const Open& o : open) add(*o.shape, meshes[static_cast<size_t>(node.mesh)], o.toShape);
        for (int child : node.children) self(self, child, open, depth + 1);
    };
    ModelShape& whole = shapes[""];
    for (int root : roots) walk(walk, root, {{&whole, glm::mat4(1.0f)}}, 0);

    for (auto& [name, shape] : shapes) {
        optimizeShape(shape);
        // Every shape gets the full list, so the material indices in its parts need no
        // renumbering.
        shape.materials = model->materials_;
        shape.id = nextShapeId.fetch_add(1);
    }
    // `whole` refers into `shapes`, so this has to run before the map is moved away.
    if (whole.parts.empty()) reader.bad("its scene has no triangles");
    model->shapes_ = std::move(shapes);
    return model;
}

// Opened as binary so that no byte is translated on the way. An empty file gives an empty string,
// which readModel refuses as not a glTF model.
std::shared_ptr<Asset> loadModel(const std::string& name, const std::filesystem::path& file) {
    const std::string label = ContentRoot::label(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(label + ": cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::shared_ptr<Model> model = readModel(bytes.str(), label);
    model->setAssetName(name);
    return model;
}

}  // namespace eng

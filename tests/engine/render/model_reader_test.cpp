// Reading .glb models: a well-formed file gives its shapes by node, merged by material and
// with lower levels of detail; every kind of malformed file is a load error naming the file
// and what is wrong.

#include "engine/data/assets.h"
#include "engine/data/json_file.h"
#include "engine/render/gltf.h"
#include "engine/render/model.h"
#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

namespace {

using eng::LoadError;
using eng::readModel;

/// Appends `values` to buffer 0 as a buffer view and an accessor; the accessor's index.
template <typename T>
int addAccessor(tinygltf::Model& m, const std::vector<T>& values, int componentType, int type, size_t count) {
    std::vector<unsigned char>& data = m.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    data.resize(data.size() + view.byteLength);
    std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size() - 1);
}

/// A root node "Root" with a child "Leaf" 2 m up; each holds one mesh with a quad of two
/// triangles in material "Red", the leaf's second primitive in "Blue".
tinygltf::Model twoNodeModel() {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.emplace_back();
    for (const char* name : {"Red", "Blue"}) {
        tinygltf::Material mat;
        mat.name = name;
        mat.pbrMetallicRoughness.baseColorFactor = {1, 0, 0, 1};
        m.materials.push_back(mat);
    }
    const std::vector<float> positions{0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    const std::vector<float> normals{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const std::vector<std::uint16_t> indices{0, 2, 1, 0, 3, 2};
    const int p = addAccessor(m, positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
    const int n = addAccessor(m, normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
    const int i = addAccessor(m, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 6);
    auto primitive = [&](int material) {
        tinygltf::Primitive prim;
        prim.attributes = {{"POSITION", p}, {"NORMAL", n}};
        prim.indices = i;
        prim.material = material;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        return prim;
    };
    tinygltf::Mesh rootMesh, leafMesh;
    rootMesh.primitives = {primitive(0)};
    leafMesh.primitives = {primitive(0), primitive(1)};
    m.meshes = {rootMesh, leafMesh};
    tinygltf::Node root, leaf;
    root.name = "Root";
    root.mesh = 0;
    root.children = {1};
    leaf.name = "Leaf";
    leaf.mesh = 1;
    leaf.translation = {0, 2, 0};
    m.nodes = {root, leaf};
    tinygltf::Scene scene;
    scene.nodes = {0};
    m.scenes = {scene};
    m.defaultScene = 0;
    return m;
}

std::string glb(const tinygltf::Model& m) {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    EXPECT_TRUE(writer.WriteGltfSceneToStream(&m, out, false, true));
    return out.str();
}

TEST(ModelReader, ReadsShapesByNodeMergedByMaterial) {
    const auto model = readModel(glb(twoNodeModel()), "models/two.glb");
    const eng::ModelShape* whole = model->shape("");
    ASSERT_NE(whole, nullptr);
    // Three quads in two materials: two parts, the red one holding both nodes' quads.
    ASSERT_EQ(whole->parts.size(), 2u);
    EXPECT_EQ(whole->parts[0].indices[0].size(), 12u);
    EXPECT_EQ(whole->parts[1].indices[0].size(), 6u);
    EXPECT_FLOAT_EQ(whole->boundsMax.y, 2.0f);  // the leaf stands 2 m up in the whole
    const eng::ModelShape* leaf = model->shape("Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(leaf->boundsMax.y, 0.0f);  // alone, the leaf is at its own origin
    EXPECT_EQ(model->shape("Root")->parts.size(), 2u);
    EXPECT_EQ(model->shape("Nowhere"), nullptr);
    EXPECT_NE(whole->id, leaf->id);
}

TEST(ModelReader, MirroredNodesKeepTheirFacesOutward) {
    tinygltf::Model m = twoNodeModel();
    m.nodes[1].scale = {1, -1, 1};
    m.nodes[1].translation = {0, 0, 0};
    const auto model = readModel(glb(m), "models/mirror.glb");
    const eng::ModelPart& blue = model->shape("")->parts[1];
    // The quad's normals point up; mirrored in Y they point down, and its winding must turn
    // with them, or the face would be culled from the side it shows.
    const auto& idx = blue.indices[0];
    const glm::vec3 a = blue.vertices[idx[0]].position, b = blue.vertices[idx[1]].position,
                    c = blue.vertices[idx[2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), blue.vertices[idx[0]].normal), 0.0f)
        << "the winding no longer agrees with the mirrored normal's side";
    EXPECT_LT(blue.vertices[idx[0]].normal.y, 0.0f);
}

TEST(ModelReader, MalformedFilesAreLoadErrorsNamingFileAndFault) {
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* expected;
    };
    auto changed = [](const std::function<void(tinygltf::Model&)>& change) {
        return [change] {
            tinygltf::Model m = twoNodeModel();
            change(m);
            return glb(m);
        };
    };
    const Case cases[] = {
        {"not a model", [] { return std::string("hello"); }, "not a glTF binary model"},
        {"cut short",
         [] {
             const std::string b = glb(twoNodeModel());
             return b.substr(0, b.size() / 2);
         },
         "not a glTF binary model"},
        {"index past the vertices", changed([](tinygltf::Model& m) {
             reinterpret_cast<std::uint16_t*>(m.buffers[0].data.data() + m.bufferViews[2].byteOffset)[1] = 9;
         }),
         "past the 4 vertices"},
        {"no normals",
         changed([](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes.erase("NORMAL"); }),
         "has no NORMAL"},
        {"lines, not triangles",
         changed([](tinygltf::Model& m) { m.meshes[1].primitives[1].mode = TINYGLTF_MODE_LINE; }),
         "only triangle lists"},
        {"positions of ints", changed([](tinygltf::Model& m) {
             m.accessors[0].componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
         }),
         "POSITION must be 3 floats"},
        {"accessor past its view", changed([](tinygltf::Model& m) { m.accessors[1].count = 40; }),
         "reaches past its buffer view"},
        {"missing material", changed([](tinygltf::Model& m) { m.meshes[0].primitives[0].material = 7; }),
         "names material 7"},
        {"a node reached twice", changed([](tinygltf::Model& m) { m.nodes[1].children = {1}; }),
         "node 1 is reached twice"},
        {"child that does not exist", changed([](tinygltf::Model& m) { m.nodes[0].children = {5}; }),
         "child 5, which does not exist"},
        {"no scene", changed([](tinygltf::Model& m) {
             m.scenes.clear();
             m.defaultScene = -1;
         }),
         "its scene has no nodes"},
        {"index count not of triangles", changed([](tinygltf::Model& m) { m.accessors[2].count = 5; }),
         "not a multiple of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readModel(c.bytes(), "models/broken.glb");
            ADD_FAILURE() << "read without an error";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("models/broken.glb: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST(ModelOptimizer, APartThatShrinksPastTheNextLevelsShareKeepsTheLevelAbove) {
    // A part whose triangles are mostly degenerate (two corners alike, as a careless exporter
    // leaves them) loses those at the first lower level already, so the next level's share of
    // the full mesh is more than the level above still has: that level must keep the one
    // above rather than ask the simplifier for more triangles than it is given.
    eng::ModelShape shape;
    eng::ModelPart part;
    constexpr std::uint32_t kQuads = 4, kDegenerate = 90;
    for (std::uint32_t q = 0; q <= kQuads; ++q)
        for (float z : {0.0f, 1.0f}) part.vertices.push_back({{static_cast<float>(q), 0, z}, {0, 1, 0}});
    for (std::uint32_t q = 0; q < kQuads; ++q) {
        const std::uint32_t a = 2 * q, b = a + 1, c = a + 2, d = a + 3;
        part.indices[0].insert(part.indices[0].end(), {a, b, c, c, b, d});
    }
    for (std::uint32_t i = 0; i < kDegenerate; ++i) part.indices[0].insert(part.indices[0].end(), {0, 0, 1});
    shape.parts.push_back(part);
    eng::optimizeShape(shape);
    const auto& levels = shape.parts[0].indices;
    EXPECT_EQ(levels[0].size(), 3u * (2 * kQuads + kDegenerate));
    EXPECT_LT(levels[1].size(), levels[0].size());
    EXPECT_GT(levels[2].size(), 0u);
    EXPECT_LE(levels[2].size(), levels[1].size());
}

TEST(ModelOptimizer, LowerLevelsOfARoundShapeHaveFewerTriangles) {
    // A finely divided disc: the lower levels can drop most of its triangles.
    eng::ModelShape shape;
    eng::ModelPart part;
    constexpr int kSegments = 64;
    part.vertices.push_back({{0, 0, 0}, {0, 1, 0}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 6.2831853f * static_cast<float>(s % kSegments) / kSegments;  // the seam repeats s = 0
        part.vertices.push_back({{std::cos(a), 0, std::sin(a)}, {0, 1, 0}});
    }
    for (std::uint32_t s = 1; s <= kSegments; ++s)
        part.indices[0].insert(part.indices[0].end(), {0, s + 1, s});
    shape.parts.push_back(part);
    eng::optimizeShape(shape);
    const auto& levels = shape.parts[0].indices;
    EXPECT_EQ(levels[0].size(), 3u * kSegments);
    EXPECT_LT(levels[1].size(), levels[0].size());
    EXPECT_LE(levels[2].size(), levels[1].size());
    EXPECT_GT(levels[2].size(), 0u);
    EXPECT_EQ(shape.parts[0].vertices.size(), kSegments + 1u) << "the seam's two equal vertices became one";
    EXPECT_FLOAT_EQ(shape.boundsMin.x, -1.0f);
    EXPECT_FLOAT_EQ(shape.boundsMax.z, 1.0f);
}

}  // namespace

namespace {

TEST(ModelAsset, LoadsByContentPathAndNamesAMissingFile) {
    eng::registerRenderComponents();
    eng::AssetLibrary& library = eng::AssetLibrary::instance();
    const auto cone = library.tryLoad(eng::Model::kTypeName, "models/cone.glb");
    ASSERT_TRUE(cone) << cone.error();
    EXPECT_NE(dynamic_cast<eng::Model*>(cone->get()), nullptr);
    const auto missing = library.tryLoad(eng::Model::kTypeName, "models/no_such_model.glb");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("models/no_such_model.glb"), std::string::npos) << missing.error();
    const auto outside = library.tryLoad(eng::Model::kTypeName, "../secrets.glb");
    EXPECT_FALSE(outside);
}

}  // namespace

namespace {

TEST(ModelReader, CorruptedBytesLoadOrFailWithALoadError) {
    // Flipped bytes anywhere in a good file, and cut tails: each must read or be refused with
    // the file's name, never crash or raise anything else. The same corruptions every run.
    const std::string good = glb(twoNodeModel());
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
        std::string bytes = good;
        if (round % 5 == 4) {
            bytes.resize(next() % bytes.size());
        } else {
            for (int flips = 1 + static_cast<int>(next() % 4); flips > 0; --flips)
                bytes[next() % bytes.size()] = static_cast<char>(next() & 0xff);
        }
        try {
            const auto model = readModel(bytes, "models/corrupt.glb");
            for (const eng::ModelPart& part : model->shape("")->parts)
                for (const auto& level : part.indices)
                    for (std::uint32_t i : level) ASSERT_LT(i, part.vertices.size());
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("models/corrupt.glb: ", 0), 0u) << e.what();
            ++refused;
        }
    }
    EXPECT_GT(refused, 0) << "no corruption was noticed";
}

}  // namespace

namespace {

TEST(ModelOptimizer, SmallPartsAreLeftOutOfTheLowerLevels) {
    // A 10 m square and a 10 cm one: the small one (a lamp) is not drawn at the lower levels.
    auto square = [](float size, float y) {
        eng::ModelPart part;
        part.vertices = {{{0, y, 0}, {0, 1, 0}},
                         {{size, y, 0}, {0, 1, 0}},
                         {{size, y, size}, {0, 1, 0}},
                         {{0, y, size}, {0, 1, 0}}};
        part.indices[0] = {0, 2, 1, 0, 3, 2};
        return part;
    };
    eng::ModelShape shape;
    shape.parts = {square(0.1f, 1.0f), square(10.0f, 0.0f)};
    shape.parts[1].material = 1;
    eng::optimizeShape(shape);
    EXPECT_EQ(shape.parts[0].indices[0].size(), 6u) << "the full level draws every part";
    EXPECT_TRUE(shape.parts[0].indices[1].empty());
    EXPECT_TRUE(shape.parts[0].indices[2].empty());
    EXPECT_FALSE(shape.parts[1].indices[2].empty()) << "the largest part stays at every level";
}

}  // namespace

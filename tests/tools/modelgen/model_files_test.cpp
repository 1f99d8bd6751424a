// The committed models are the generator's, and each is a model the engine reads: with the
// nodes its prefabs draw, triangles in every level of detail and faces turned outwards.

#include "engine/data/json_file.h"
#include "engine/render/model.h"
#include "tools/modelgen/catalogue.h"
#include "tools/modelgen/model_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Generated on the first call and kept in a function-local static, so the tests that call this
// share one run of the generator and cannot change its result for one another.
const std::map<std::string, std::string>& models() {
    static const auto all = modelgen::allModels();
    return all;
}

TEST(ModelFiles, CommittedModelsMatchTheGenerator) {
    // Each difference is a non-fatal failure of its own, so one run lists them all.
    const auto diffs = modelgen::differences(TRUCK_CONTENT_DIR);
    for (const std::string& d : diffs)
        ADD_FAILURE() << d << " (rewrite with " << modelgen::kRewriteCommand << ")";
}

// The left side runs the generator afresh and the right side is the kept result; with models() on
// both sides the map would be compared with itself.
TEST(ModelFiles, GeneratingTwiceGivesTheSameBytes) { EXPECT_EQ(modelgen::allModels(), models()); }

TEST(ModelFiles, EveryModelReadsWithTrianglesAtEveryLevel) {
    for (const auto& [name, bytes] : models()) {
        SCOPED_TRACE(name);
        const auto model = eng::readModel(bytes, name);
        const eng::ModelShape* whole = model->shape("");
        // An ASSERT leaves the whole test, not just this turn of the loop, so after a failure here
        // the remaining models go unchecked in that run. It has to precede the dereferences below.
        ASSERT_NE(whole, nullptr);
        ASSERT_FALSE(whole->parts.empty());
        // Starts at the largest value so that level 0 passes the comparison with its predecessor.
        // The counts are of indices, three to a triangle, which ranks the levels just as triangle
        // counts would.
        size_t previous = SIZE_MAX;
        for (size_t level = 0; level < eng::kMeshDetails; ++level) {
            size_t count = 0;
            for (const eng::ModelPart& part : whole->parts) count += part.indices[level].size();
            EXPECT_GT(count, 0u) << "level " << level;
            EXPECT_LE(count, previous) << "level " << level << " has more triangles than the one above";
            previous = count;
        }
        EXPECT_LT(whole->boundsMin.x, whole->boundsMax.x);
        EXPECT_LT(whole->boundsMin.y, whole->boundsMax.y);
    }
}

TEST(ModelFiles, TrucksHaveABodyAndSixWheelsAndDifferInShape) {
    std::set<std::pair<float, float>> shapes;  // height and triangle count of each body
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "truck_" + std::to_string(k) + ".glb";
        SCOPED_TRACE(name);
        const auto model = eng::readModel(models().at(name), name);
        ASSERT_NE(model->shape("Body"), nullptr);
        for (const char* wheel : {"WheelFrontLeft", "WheelFrontRight", "WheelMiddleLeft", "WheelMiddleRight",
                                  "WheelRearLeft", "WheelRearRight"}) {
            const eng::ModelShape* w = model->shape(wheel);
            // The check below adds the lowest and highest y, which gives twice the height of the
            // middle: a wheel from -0.5 to 0.5 gives 0, one from -0.5 to 0.52 gives 0.02 and
            // fails.
            ASSERT_NE(w, nullptr) << wheel;
            // A wheel is drawn at its object: centred on its own origin.
            EXPECT_NEAR(w->boundsMin.y + w->boundsMax.y, 0.0f, 0.01f) << wheel;
        }
        bool decal = false;
        for (const eng::ModelMaterial& m : model->materials())
            decal |= m.texture == "truck_design_" + std::to_string(k);
        EXPECT_TRUE(decal) << "no material shows the truck's decal";
        const eng::ModelShape* body = model->shape("Body");
        size_t triangles = 0;
        for (const eng::ModelPart& part : body->parts) triangles += part.indices[0].size() / 3;
        // Bodies that agree in both height and triangle count collapse into one entry, so a set of
        // four means no two trucks share both.
        shapes.insert({body->boundsMax.y, static_cast<float>(triangles)});
    }
    EXPECT_EQ(shapes.size(), 4u) << "two trucks have the same outline";
}

/// Every triangle of a convex part faces away from the part's centre.
void expectOutward(const modelgen::Mesh& mesh, glm::vec3 centre) {
    ASSERT_FALSE(mesh.empty());
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position,
                        b = mesh.vertices[mesh.indices[t + 1]].position,
                        c = mesh.vertices[mesh.indices[t + 2]].position;
        // Points towards the side from which a, b, c run counter-clockwise. A triangle without
        // area gives a zero vector, which the strict comparison below also fails.
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
}

TEST(ModelParts, ConvexPartsFaceOutwards) {
    using namespace modelgen;
    struct Case {
        const char* name;
        void (*make)(Mesh&);
        // Must lie inside the part but need not be its exact middle: the flat faces of a convex
        // shape look away from any inner point.
        glm::vec3 centre;
    };
    const Case cases[] = {
        {"sharp box",
         [](Mesh& m) {
             box(m, {1, 2, 3}, {2, 1, 4});
         },
         {1, 2, 3}},
        {"bevelled box",
         [](Mesh& m) {
             box(m, {0, 0, 0}, {1, 2, 3}, 0.2f);
         },
         {0, 0, 0}},
        {"tube",
         [](Mesh& m) {
             tube(m, {0, 0, 0}, {1, 1, 0}, 0.2f);
         },
         {0.5f, 0.5f, 0}},
        {"sphere",
         [](Mesh& m) {
             sphere(m, {0, 1, 0}, 0.5f);
         },
         {0, 1, 0}},
        {"cone",
         [](Mesh& m) {
             lathe(m, {0, 0, 0}, {{0, 0}, {1, 0}, {0, 2}}, 8);
         },
         {0, 0.5f, 0}},
        {"extruded prism",
         [](Mesh& m) {
             // The outline pairs are z and y here: at z = 1 the triangle runs from y = 0 to its
             // tip at y = 1, so the centre at y = 0.4 lies inside.
             extrudeX(m, {{0, 0}, {2, 0}, {1, 1}}, -1, 1);
         },
         {0, 0.4f, 1}},
        {"extruded board",
         [](Mesh& m) {
             extrudeZ(m, {{0, 0}, {1, 1}, {0, 2}, {-1, 1}}, 0, 0.1f);
         },
         {0, 1, 0.05f}},
        {"extruded plate",
         [](Mesh& m) {
             extrudeY(m, {{-1, -1}, {1, -1}, {0, 2}}, 3, 3.2f);
         },
         {0, 3.1f, 0}},
        {"placed box",
         [](Mesh& m) {
             // The placement is set before the box is built. The box sits on its local origin, so
             // turning it leaves its centre at the offset, (5, 0, 0).
             m.place = turned({5, 0, 0}, {0, 90, 30});
             box(m, {0, 0, 0}, {1, 2, 3}, 0.1f);
         },
         {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        c.make(m);
        expectOutward(m, c.centre);
    }
}

TEST(ModelParts, BevelledBoxKeepsItsSize) {
    modelgen::Mesh m;
    modelgen::box(m, {0, 0, 0}, {2, 1, 4}, 0.3f);
    // Starts inside out, so the first vertex replaces both corners; a mesh without vertices would
    // give negative sizes and fail.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-4f);
}

}  // namespace

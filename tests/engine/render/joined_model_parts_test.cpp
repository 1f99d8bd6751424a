// How a model shape's parts are laid out for drawing: plain colours joined in one mesh with
// each material's colour and light in its vertices, the paint and textured parts apart, and
// everything once more for the shadow pass.

#include "engine/render/joined_model_parts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::JoinedModelParts;
using eng::ModelMaterial;
using eng::ModelPart;
using eng::ModelShape;

/// A part of one triangle in `material`, its corners `height` metres up, at every level.
ModelPart triangle(size_t material, float height) {
    ModelPart p;
    p.material = material;
    for (glm::vec3 corner : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)})
        p.vertices.push_back({corner + glm::vec3(0, height, 0), glm::vec3(0, 1, 0)});
    for (auto& level : p.indices) level = {0, 1, 2};
    return p;
}

struct Case {
    ModelMaterial material;
    bool joinsTinted = false;
};

const glm::vec3 kLampLight{1.0f, 0.95f, 0.8f};
const glm::vec3 kSignLight{0.2f, 0.9f, 0.3f};

const Case kCases[] = {
    {{"Chrome", {0.8f, 0.8f, 0.9f, 1.0f}, 0.2f, glm::vec3(0.0f), ""}, true},
    {{"HeadLamp", {1.0f, 0.97f, 0.85f, 1.0f}, 0.2f, kLampLight, ""}, true},
    {{eng::kPaintMaterial, {1, 1, 1, 1}, 0.45f, glm::vec3(0.0f), ""}, false},
    {{"Sign", {1, 1, 1, 1}, 0.5f, kSignLight, "checker"}, false},
};

ModelShape shapeOfEveryCase() {
    ModelShape shape;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        shape.materials.push_back(kCases[i].material);
        shape.parts.push_back(triangle(i, static_cast<float>(i)));
    }
    return shape;
}

// The light a lamp's material gives off reaches every vertex of its part, in the joined mesh
// of plain colours or in a textured part's own; parts of materials without light carry none.
TEST(JoinedModelParts, EachVertexCarriesItsMaterialsColourAndLight) {
    const ModelShape shape = shapeOfEveryCase();
    const JoinedModelParts joined = eng::joinModelParts(shape);
    for (const Case& c : kCases) EXPECT_EQ(eng::joinsTinted(c.material), c.joinsTinted) << c.material.name;

    ASSERT_EQ(joined.tinted.size(), 6u) << "Chrome and HeadLamp, three corners each";
    EXPECT_TRUE(joined.tintedGlows);
    for (const eng::MaterialVertex& v : joined.tinted) {
        // Each part lies at its material's index in metres up.
        const auto& c = kCases[static_cast<size_t>(v.vertex.position.y)];
        EXPECT_EQ(v.tint, c.material.baseColor) << c.material.name;
        EXPECT_EQ(v.emissive, c.material.emissive) << c.material.name;
    }
    // The second part's triangle points at its own corners, after the first part's.
    for (const auto& level : joined.tintedLevels)
        EXPECT_EQ(level, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));

    ASSERT_EQ(joined.separate.size(), 2u);
    for (const JoinedModelParts::Separate& own : joined.separate) {
        const Case& c = kCases[own.part];
        SCOPED_TRACE(c.material.name);
        EXPECT_EQ(own.glows, c.material.emissive != glm::vec3(0.0f));
        ASSERT_EQ(own.vertices.size(), 3u);
        for (const eng::MaterialVertex& v : own.vertices) {
            EXPECT_EQ(v.tint, glm::vec4(1.0f)) << "the renderer gives the colour";
            EXPECT_EQ(v.emissive, c.material.emissive);
        }
    }

    EXPECT_EQ(joined.whole.size(), 12u) << "every part casts a shadow";
}

TEST(JoinedModelParts, AShapeWithoutLampsGivesNoLight) {
    ModelShape shape;
    shape.materials.push_back(kCases[0].material);
    shape.parts.push_back(triangle(0, 0.0f));
    const JoinedModelParts joined = eng::joinModelParts(shape);
    EXPECT_FALSE(joined.tintedGlows);
    EXPECT_TRUE(std::all_of(joined.tinted.begin(), joined.tinted.end(),
                            [](const eng::MaterialVertex& v) { return v.emissive == glm::vec3(0.0f); }));
}

}  // namespace

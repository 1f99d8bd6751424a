/*
 * Checks the built-in meshes and the choices made when drawing them: geometry, level of detail,
 * lookup by name and face culling. The geometry tests walk plain triangle lists, three vertices at
 * a time, for extent, normals and winding. The detail tests go from an item's distance to a radius
 * in pixels and from there to a detail level. The culling tests rely on the winding: they project
 * each triangle and compare the side it shows on screen with the side its normal faces.
 */
#include "engine/render/primitive_meshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

struct PrimitiveCase {
    const char* name;
    Primitive primitive;
    glm::vec3 min, max;  // documented extent
    MeshDetail detail = MeshDetail::Full;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in place
// of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, TrianglesCoverTheUnitExtentWithOutwardUnitNormals) {
    const PrimitiveCase& c = GetParam();
    const auto vertices = primitiveTriangles(c.primitive, c.detail);
    ASSERT_FALSE(vertices.empty());
    EXPECT_EQ(vertices.size() % 3, 0u);

    // Starting with the bounds inverted lets the first vertex replace both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Checked from both sides: a mesh may not stick out of its extent nor fall short of it, so
    // even a low detail sphere needs vertices that reach 0.5 along each axis.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], c.min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(hi[i], c.max[i], 1e-4f) << "axis " << i;
    }

    // Every triangle has an area, and its normals point away from the centre (or up, for the
    // flat plane), so lighting reads the outside of the solid. Seen from outside, each winds
    // counter-clockwise, so a renderer that skips back faces skips the inside ones.
    for (size_t t = 0; t < vertices.size(); t += 3) {
        // The third corner is called d because c is the test case.
        const glm::vec3 a = vertices[t].position, b = vertices[t + 1].position, d = vertices[t + 2].position;
        // The length of the cross product is twice the triangle's area, so this rejects triangles
        // collapsed to a line or a point.
        EXPECT_GT(glm::length(glm::cross(b - a, d - a)), 1e-6f) << "triangle " << t / 3;
        const glm::vec3 centre = (a + b + d) / 3.0f;
        // The solids are convex and centred on the origin, so a triangle's centre also gives its
        // outward direction. The plane's centres lie in y = 0, where their dot product with an
        // upward normal would be 0, hence the fixed up vector.
        const glm::vec3 outward = c.primitive == Primitive::Plane ? glm::vec3(0, 1, 0) : centre;
        EXPECT_GT(glm::dot(vertices[t].normal, outward), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(glm::dot(glm::cross(b - a, d - a), outward), 0.0f)
            << "triangle " << t / 3 << " winds clockwise";
    }
}

// The last argument names each test after its row, so the names must be unique and hold only
// characters GoogleTest accepts. The cylinder is 2 high and 1 across; the others fit in a unit
// cube.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshes,
    ::testing::Values(
        PrimitiveCase{"Box", Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"Sphere", Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"Cylinder", Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        PrimitiveCase{"Plane", Primitive::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
        PrimitiveCase{
            "MediumSphere", Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, MeshDetail::Medium},
        PrimitiveCase{
            "LowSphere", Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, MeshDetail::Low},
        PrimitiveCase{"MediumCylinder",
                      Primitive::Cylinder,
                      {-0.5f, -1.0f, -0.5f},
                      {0.5f, 1.0f, 0.5f},
                      MeshDetail::Medium},
        PrimitiveCase{
            "LowCylinder", Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, MeshDetail::Low}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MeshDetailTest, RoundMeshesHaveFewerTrianglesAtLowerDetailAndFlatOnesTheSame) {
    for (Primitive p : {Primitive::Sphere, Primitive::Cylinder}) {
        const size_t full = primitiveTriangles(p, MeshDetail::Full).size();
        const size_t medium = primitiveTriangles(p, MeshDetail::Medium).size();
        const size_t low = primitiveTriangles(p, MeshDetail::Low).size();
        EXPECT_LT(medium, full);
        EXPECT_LT(low, medium);
        EXPECT_EQ(primitiveTriangles(p).size(), full) << "full detail is the default";
    }
    // Flat faces gain nothing from more triangles, so the count must not depend on the detail.
    for (Primitive p : {Primitive::Box, Primitive::Plane})
        EXPECT_EQ(primitiveTriangles(p, MeshDetail::Low).size(), primitiveTriangles(p).size());
}

TEST(MeshDetailTest, DetailFollowsTheRadiusAMeshCoversOnScreen) {
    struct Case {
        float pixels;
        MeshDetail detail;
    };
    // The limits belong to the lower level: 12 pixels is still Low and 40 still Medium. An
    // infinite radius must give Full.
    const Case cases[] = {{0.5f, MeshDetail::Low},     {12.0f, MeshDetail::Low},  {12.5f, MeshDetail::Medium},
                          {40.0f, MeshDetail::Medium}, {41.0f, MeshDetail::Full}, {500.0f, MeshDetail::Full},
                          {INFINITY, MeshDetail::Full}};
    for (const Case& c : cases) EXPECT_EQ(meshDetailFor(c.pixels), c.detail) << c.pixels;
}

TEST(MeshDetailTest, ScreenRadiusShrinksWithDistanceAndGrowsWithTheViewport) {
    SceneView view;
    view.view = glm::mat4(1.0f);  // the eye at the origin looking along +Z
    view.projection = glm::mat4(1.0f);
    view.projection[1][1] = 1.0f;  // a 90 degree vertical field of view
    DrawItem item;
    item.radius = 1.0f;
    item.center = {0, 0, 10};
    // Radius over distance, times projection[1][1], times half the viewport height: 1 / 10 * 1 *
    // 360 = 36 pixels. Halving the height halves it, and at distance 40 it is 9.
    EXPECT_NEAR(screenRadiusPixels(view, item, 720.0f), 36.0f, 1e-3f);
    EXPECT_NEAR(screenRadiusPixels(view, item, 360.0f), 18.0f, 1e-3f);
    item.center = {0, 0, 40};
    EXPECT_NEAR(screenRadiusPixels(view, item, 720.0f), 9.0f, 1e-3f);
    item.center = {0, 0, 0.5f};  // the eye inside the sphere
    EXPECT_EQ(meshDetailFor(screenRadiusPixels(view, item, 720.0f)), MeshDetail::Full);
    // The plain formula would give -36 pixels here, under the limit for Low, so depths that are
    // not in front need their own handling.
    item.center = {0, 0, -10};  // behind the eye
    EXPECT_EQ(meshDetailFor(screenRadiusPixels(view, item, 720.0f)), MeshDetail::Full);
}

TEST(PrimitiveNames, MeshNamesPickTheirPrimitiveAndUnknownOnesABox) {
    EXPECT_EQ(primitiveFor("box"), Primitive::Box);
    EXPECT_EQ(primitiveFor("sphere"), Primitive::Sphere);
    EXPECT_EQ(primitiveFor("cylinder"), Primitive::Cylinder);
    EXPECT_EQ(primitiveFor("plane"), Primitive::Plane);
    // An unknown name still gives something to draw, and an empty one is treated the same way.
    EXPECT_EQ(primitiveFor("truck_cab"), Primitive::Box);
    EXPECT_EQ(primitiveFor(""), Primitive::Box);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

/// Twice the signed area of a triangle's corners on screen (x right, y up): positive when
/// they wind counter-clockwise there.
float screenArea(const glm::mat4& clip, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The division by w gives the position on screen. It needs points in front of the eye: near w
    // = 0 the result blows up, and corners on both sides of it would make the area's sign
    // meaningless.
    auto project = [&](glm::vec3 p) {
        const glm::vec4 q = clip * glm::vec4(p, 1.0f);
        return glm::vec2(q) / q.w;
    };
    const glm::vec2 pa = project(a), pb = project(b), pc = project(c);
    // The cross product of two edges: (0, 0), (1, 0), (0, 1) gives 1 * 1 - 0 * 0 = 1, and swapping
    // the last two corners gives -1.
    return (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
}

TEST(FaceCullingTest, OnlyFacesTurnedAwayFromTheEyeAreCulled) {
    // The game's camera: left-handed, looking along +Z from a raised eye.
    SceneView view;
    view.eye = {2.0f, 3.0f, -9.0f};
    view.view = glm::lookAtLH(view.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    const glm::mat4 clip = view.projection * view.view;
    struct Case {
        const char* what;
        glm::mat4 model;
    };
    // Mirroring one axis makes the determinant negative and reverses the winding on screen, so the
    // culled side must switch; mirroring two axes gives 2 and switches it back.
    const Case cases[] = {
        {"plain", glm::mat4(1.0f)},
        {"turned and stretched",
         glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0)), {2, 1, 3})},
        {"mirrored in x", glm::scale(glm::mat4(1.0f), {-1, 1, 1})},
        {"mirrored twice", glm::scale(glm::mat4(1.0f), {-1, -2, 1})},
    };
    for (Primitive primitive : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder})
        for (const Case& c : cases) {
            DrawItem item;
            item.primitive = primitive;
            item.model = c.model;
            // Large enough to enclose each primitive under each of these models, and well short of
            // the eye, which is about 9.7 from the origin.
            item.radius = 4.0f;
            const FaceCulling culling = faceCullingFor(view, item);
            ASSERT_NE(culling, FaceCulling::None) << c.what;
            int front = 0;
            const auto mesh = primitiveTriangles(primitive);
            for (size_t t = 0; t < mesh.size(); t += 3) {
                const glm::vec3 a = c.model * glm::vec4(mesh[t].position, 1.0f);
                const glm::vec3 b = c.model * glm::vec4(mesh[t + 1].position, 1.0f);
                const glm::vec3 d = c.model * glm::vec4(mesh[t + 2].position, 1.0f);
                const glm::vec3 toEye = view.eye - (a + b + d) / 3.0f;
                // The face's own normal, turned to the side the mesh's outward normal points to.
                const glm::vec3 outward = glm::transpose(glm::inverse(glm::mat3(c.model))) * mesh[t].normal;
                // Under a mirroring model the cross product points into the solid, so its sign is
                // settled by the transformed mesh normal and not by the corner order.
                glm::vec3 normal = glm::cross(b - a, d - a);
                if (glm::dot(normal, outward) < 0.0f) normal = -normal;
                const float area = screenArea(clip, a, b, d);
                // Seen almost edge-on, the sign of the area is only rounding noise.
                if (std::abs(area) < 1e-7f) continue;
                // In this left-handed view, corners (0, 0, 0), (1, 0, 0), (0, 1, 0) have a
                // positive area while their cross product points along +Z, away from the eye. An
                // unmirrored solid therefore shows its outer faces clockwise.
                const bool culled = culling == FaceCulling::CullClockwise ? area < 0.0f : area > 0.0f;
                const bool facesEye = glm::dot(normal, toEye) > 0.0f;
                // Checked in both directions: a face turned to the eye must be kept, and one
                // turned away must be culled.
                EXPECT_NE(culled, facesEye) << c.what << ", triangle " << t / 3;
                front += facesEye;
            }
            // Guards against a pass in which every triangle was skipped or faced away.
            EXPECT_GT(front, 0) << c.what;
        }
}

TEST(FaceCullingTest, PlanesSeeThroughSolidsAndSolidsAroundTheEyeKeepEveryFace) {
    SceneView view;
    view.eye = {0.0f, 1.0f, -5.0f};
    view.view = glm::lookAtLH(view.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 500.0f);
    DrawItem item;
    item.radius = 1.0f;
    EXPECT_NE(faceCullingFor(view, item), FaceCulling::None) << "a box well away from the eye";
    // Each variant copies the plain box and changes only what should turn culling off. A plane is
    // a single sheet that has to show from both sides.
    DrawItem plane = item;
    plane.primitive = Primitive::Plane;
    EXPECT_EQ(faceCullingFor(view, plane), FaceCulling::None);
    DrawItem glass = item;
    glass.color.a = 0.5f;
    EXPECT_EQ(faceCullingFor(view, glass), FaceCulling::None);
    DrawItem room = item;
    // The box now reaches 10 from its centre on each axis, so the eye is inside and sees only the
    // inner sides, which culling would remove. Its half diagonal is 10 * sqrt(3), about 17.3, just
    // within the radius set below.
    room.model = glm::scale(glm::mat4(1.0f), glm::vec3(20.0f));
    room.radius = 17.4f;
    EXPECT_EQ(faceCullingFor(view, room), FaceCulling::None) << "the eye inside the solid";
    DrawItem flat = item;
    // A zero scale makes the determinant 0, which has no sign to tell whether the winding is
    // reversed.
    flat.model = glm::scale(glm::mat4(1.0f), {1, 0, 1});
    EXPECT_EQ(faceCullingFor(view, flat), FaceCulling::None) << "squashed to no depth";
}

}  // namespace
}  // namespace eng

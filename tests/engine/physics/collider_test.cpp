// Collider shapes, scale, bounds and ray queries.

#include "tests/engine/physics/physics_scene.h"

#include <functional>

namespace {

using physics_test::PhysicsScene;

// Checks how collider shapes, scale and meshes behave in the simulation and in ray queries. Tests
// build objects, mostly through the PhysicsScene helpers, and compare heights, bounds or hits with
// values worked out from the sizes given. Where motion matters the engine is stepped first, while
// the bounds and filter tests read the result without a step. The shape table builds a separate
// engine for each case, so one shape cannot touch another.
class ColliderTest : public PhysicsScene {};

TEST_F(ColliderTest, EachShapeRestsOnTheGroundAtItsOwnHeight) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject&)> add;
        // Height of the object's origin at rest, not of the shape's centre; the ground's top is at
        // y = 0.
        float restingY;
    };
    const Case cases[] = {
        {"box",
         [](eng::GameObject& o) {
             o.addComponent<eng::BoxCollider>().size = {2, 3, 2};
         },
         1.5f},
        {"sphere", [](eng::GameObject& o) { o.addComponent<eng::SphereCollider>().radius = 0.75f; }, 0.75f},
        {"capsule along z",
         [](eng::GameObject& o) {
             auto& c = o.addComponent<eng::CapsuleCollider>();
             c.radius = 0.4f;
             c.height = 3.0f;
             // Lying along z, the capsule rests on its radius, 0.4, instead of standing on half
             // its height, 1.5.
             c.direction = 2;
         },
         0.4f},
        {"box with center",
         [](eng::GameObject& o) {
             auto& c = o.addComponent<eng::BoxCollider>();
             // The shape sits 1 m above the origin, so a box 1 m high touches the ground with the
             // origin at 0.5 - 1 = -0.5.
             c.center = {0, 1, 0};
         },
         -0.5f},
    };
    for (const Case& c : cases) {
        eng::Engine local;
        eng::GameObject& g = local.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<eng::BoxCollider>().size = {50, 1, 50};
        eng::GameObject& o = local.createObject("Thing");
        o.transform().setPosition({0, 3, 0});
        c.add(o);
        o.addComponent<eng::Rigidbody>().angularDrag = 5.0f;
        for (int i = 0; i < 180; ++i) local.step(physics_test::kFrame);
        EXPECT_NEAR(o.transform().position().y, c.restingY, 0.04f) << c.name;
    }
}

TEST_F(ColliderTest, ScaleEnlargesTheShape) {
    ground();
    auto& crate = box("Crate", {0, 5, 0}, glm::vec3(1), 1.0f);
    // A 1 m box stretched four times in y has a half height of 2, which is the resting height
    // expected below.
    crate.transform().setLocalScale({1, 4, 1});
    // The collider is built when its object is next in the world: re-enable to apply the scale.
    crate.getComponent<eng::BoxCollider>()->setEnabled(false);
    crate.getComponent<eng::BoxCollider>()->setEnabled(true);
    seconds(2.0);
    EXPECT_NEAR(crate.transform().position().y, 2.0f, 0.04f);
}

TEST_F(ColliderTest, StaticMeshCarriesBodiesOnItsTriangles) {
    // A ramp rising 5 m over 20 m along +z.
    auto& ramp = engine.createObject("Ramp");
    auto& mesh = ramp.addComponent<eng::MeshCollider>();
    mesh.vertices = {{-5, 0, 0}, {5, 0, 0}, {-5, 5, 20}, {5, 5, 20}};
    // Both triangles are wound so that their normals, by the right-hand rule, point up out of the
    // slope.
    mesh.triangles = {0, 2, 1, 1, 2, 3};
    frames(1);
    eng::RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 10, 10}, {0, -1, 0}, 20.0f, &hit));
    // The surface follows y = z / 4, so at z = 10 the ray meets it at 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    EXPECT_EQ(hit.collider, &mesh);

    auto& ball = engine.createObject("Ball");
    ball.transform().setPosition({0, 4, 10});
    ball.addComponent<eng::SphereCollider>().radius = 0.5f;
    ball.addComponent<eng::Rigidbody>();
    seconds(2.0);
    // It rolls down the slope, towards -z.
    EXPECT_LT(ball.transform().position().z, 8.5f);
    EXPECT_GT(ball.transform().position().y, 0.0f);
}

TEST_F(ColliderTest, MeshWithBadTrianglesIsIgnoredAndLogged) {
    auto sink = std::make_shared<eng::MemoryLogSink>();
    eng::Log::addSink(sink);
    auto& o = engine.createObject("Broken");
    auto& mesh = o.addComponent<eng::MeshCollider>();
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 names no vertex, as the mesh has just two.
    mesh.triangles = {0, 1, 7};
    frames(2);
    eng::Log::removeSink(sink);
    EXPECT_EQ(world().colliderCount(), 0u);
    // Two frames ran, so a count of one also shows that the message is not repeated each frame.
    EXPECT_EQ(
        sink->count("MeshCollider on /Broken is ignored: it needs triangles whose indices name its vertices"),
        1);
}

TEST_F(ColliderTest, BoundsFollowTheTransform) {
    auto& o = box("Crate", {10, 0, 0}, {2, 4, 6});
    // A quarter turn about y swaps the x and z extents: half sizes 1, 2, 3 become 3, 2, 1, giving
    // x from 7 to 13 and z up to 1.
    o.transform().setEulerAngles({0, 90, 0});
    const eng::Bounds b = o.getComponent<eng::BoxCollider>()->bounds();
    EXPECT_NEAR(b.min.x, 7.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 13.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, -2.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 1.0f, 1e-4f);
    EXPECT_TRUE(b.contains({10, 0, 0}));
}

TEST_F(ColliderTest, RaycastFiltersTriggersAndBodies) {
    ground();
    trigger("Zone", {0, 5, 0}, {4, 2, 4});
    auto& crate = box("Crate", {0, 2, 0}, glm::vec3(1), 1.0f);
    body(crate).isKinematic = true;
    struct Case {
        eng::QueryFilter filter;
        const char* expected;
    };
    // Going down from y = 20 the ray passes the zone's top at 6, the crate's at 2.5 and then the
    // ground, so each filter shows which of them it skips. By default triggers are passed through.
    const Case cases[] = {
        {{}, "Crate"},
        {{.hitTriggers = true}, "Zone"},
        {{.hitBodies = false}, "Ground"},
        {{.ignoreBody = &body(crate)}, "Ground"},
    };
    for (const Case& c : cases) {
        eng::RaycastHit hit;
        // The direction has length 2, so this also covers a ray whose direction is not normalized.
        ASSERT_TRUE(world().raycast({0, 20, 0}, {0, -2, 0}, 50.0f, &hit, c.filter));
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
    EXPECT_FALSE(world().raycast({0, 20, 0}, {0, 1, 0}, 50.0f));
    EXPECT_FALSE(world().raycast({0, 20, 0}, {0, -1, 0}, 0.0f));
}

}  // namespace

// Transforms: local and world pose through the parent chain, rotation about local axes,
// Euler angles in degrees, reparenting with and without keeping the world pose.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::GameObject;

// Checks each axis on its own, so a failure shows which component is off. The default tolerance of
// 1e-4 absorbs the rounding of trigonometry and quaternion products. The Euler round trip passes
// 1e-3 instead, since degrees run up to 360 and carry a larger absolute error.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using TransformTest = CoreTest;

// Fixes the order scale, rotate, translate. The trailer's local (0, 0, 1) is scaled to (0, 0, 2),
// turned to (2, 0, 0) and added to the truck's (10, 0, 0), which gives (12, 0, 0). Translating
// before scaling would give another point.
TEST_F(TransformTest, WorldPoseComposesTheParentChain) {
    GameObject& truck = make("Truck");
    GameObject& trailer = make("Trailer", &truck);
    truck.transform().setPosition({10, 0, 0});
    truck.transform().setLocalEulerAngles({0, 90, 0});
    truck.transform().setLocalScale({2, 2, 2});
    trailer.transform().setLocalPosition({0, 0, 1});

    // Local +Z of a truck turned 90° about Y points along world +X, scaled by 2.
    expectNear(trailer.transform().position(), {12, 0, 0});
    expectNear(trailer.transform().forward(), {1, 0, 0});
    expectNear(trailer.transform().lossyScale(), {2, 2, 2});
    expectNear(trailer.transform().eulerAngles(), {0, 90, 0});
    expectNear(truck.transform().transformPoint({0, 0, 1}), {12, 0, 0});
    expectNear(truck.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

// The stamp a cache of world poses relies on: it moves with any write up the chain and with
// a new parent, and stands still otherwise.
TEST_F(TransformTest, ChainStampChangesWithAnyWriteUpTheChainOrANewParent) {
    GameObject& root = make("Root");
    GameObject& arm = make("Arm", &root);
    GameObject& post = make("Post", &arm);
    GameObject& other = make("Other");
    const eng::Transform& t = post.transform();
    std::uint64_t last = t.chainStamp();
    // Compares with the stamp of the previous call and then stores the new one, so each check
    // covers just the writes since the last check. Calling it twice for one write would give true
    // and then false.
    const auto changed = [&] {
        const std::uint64_t now = t.chainStamp();
        const bool differs = now != last;
        last = now;
        return differs;
    };
    EXPECT_FALSE(changed()) << "read twice without a write";
    post.transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed()) << "its own write";
    arm.transform().setLocalEulerAngles({0, 30, 0});
    EXPECT_TRUE(changed()) << "the parent's write";
    root.transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(changed()) << "the root's write";
    other.transform().setLocalPosition({5, 0, 0});
    EXPECT_FALSE(changed()) << "a write outside the chain";
    // Post's local values stay as they were, but its world pose now derives from Other, so the
    // stamp has to move even though no local field was written.
    post.setParent(&other, false);
    EXPECT_TRUE(changed()) << "a new parent, local pose kept";
}

TEST_F(TransformTest, WorldSettersUnderARotatedParent) {
    GameObject& parent = make("Parent");
    GameObject& child = make("Child", &parent);
    // Half a turn about Y flips X and Z. The child's world offset from the parent, (1, 5, 0) - (0,
    // 5, 0) = (1, 0, 0), therefore becomes (-1, 0, 0) in local terms.
    parent.transform().setPositionAndRotation({0, 5, 0}, eng::eulerDegreesToQuat({0, 180, 0}));
    child.transform().setPosition({1, 5, 0});
    expectNear(child.transform().position(), {1, 5, 0});
    expectNear(child.transform().localPosition(), {-1, 0, 0});
    child.transform().setEulerAngles({0, 180, 0});
    expectNear(child.transform().localEulerAngles(), {0, 0, 0});
    // The move is along world axes: z ends at +2. Along the child's own axes, which are turned by
    // 180°, it would end at -2.
    child.transform().translate({0, 0, 2});
    expectNear(child.transform().position(), {1, 5, 2});
}

TEST_F(TransformTest, RotateTurnsAboutALocalAxis) {
    GameObject& gate = make("Gate");
    gate.transform().setLocalEulerAngles({0, 90, 0});
    // About local X: the gate's own right axis, which points along world -Z here.
    gate.transform().rotate({1, 0, 0}, 90);
    // The axis of rotation itself must not move. A turn about world X would instead leave forward
    // at (1, 0, 0), so these three checks tell the two apart.
    expectNear(gate.transform().right(), {0, 0, -1});
    expectNear(gate.transform().forward(), {0, -1, 0});
    expectNear(gate.transform().up(), {1, 0, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // One rotation can be written as several triples of angles, and these must come back as the
    // very triple that went in. Each angle is therefore given in [0, 360) already: 270 is expected
    // back as 270, not as -90.
    const glm::vec3 angles[] = {{0, 0, 0},  {10, 20, 30}, {0, 270, 0},
                                {45, 0, 0}, {0, 0, 350},  {31.4f, 180, 0}};
    for (const glm::vec3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        const glm::vec3 back = eng::quatToEulerDegrees(eng::eulerDegreesToQuat(a));
        expectNear(back, a, 1e-3f);
    }
    // Results lie in [0, 360).
    expectNear(eng::quatToEulerDegrees(eng::eulerDegreesToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAsked) {
    GameObject& base = make("Base");
    base.transform().setPosition({0, 0, 10});
    GameObject& a = make("A");
    a.transform().setPosition({1, 0, 0});
    a.setParent(&base);
    expectNear(a.transform().position(), {1, 0, 0});
    expectNear(a.transform().localPosition(), {1, 0, -10});

    GameObject& b = make("B");
    b.transform().setPosition({1, 0, 0});
    // Passing false keeps the local pose, so the object jumps by the parent's offset: local (1, 0,
    // 0) under (0, 0, 10) lands at (1, 0, 10). The default above keeps the world pose and rewrites
    // the local one.
    b.setParent(&base, false);
    expectNear(b.transform().position(), {1, 0, 10});
    expectNear(b.transform().localPosition(), {1, 0, 0});
}

TEST_F(TransformTest, VersionCountsWrites) {
    GameObject& o = make("O");
    // Taken after creation, so writes made while building the object don't count. The check is for
    // exactly two more: a rotate must count as one write, not as a read plus several.
    const unsigned v = o.transform().version();
    o.transform().setLocalPosition({1, 0, 0});
    o.transform().rotate({0, 1, 0}, 10);
    EXPECT_EQ(o.transform().version(), v + 2);
}

}  // namespace
}  // namespace coretest

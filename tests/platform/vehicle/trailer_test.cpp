// Coupling a trailer at run time and hauling it.

#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::heading;
using track_test::headingDelta;
using track_test::TestTrack;

// Couples the parked trailer to the truck, hauls it and lets it go, judging the coupling by the
// distance between hitch and kingpin and by what controller and trailer each report. The fixture
// tests couple through attachTrailer after the track has been stepped; the last test builds the
// joint by hand before the first frame and expects the controller to pick it up.
class TrailerTest : public TestTrack {};

TEST_F(TrailerTest, ParkedTrailerStaysWhereItIs) {
    const glm::vec3 parked = trailer().transform().position();
    seconds(3);
    EXPECT_FALSE(trailer().coupled());
    EXPECT_EQ(trailer().transform().position(), parked);
}

TEST_F(TrailerTest, AttachedAtRunTimeFollowsThroughARightAngleTurn) {
    seconds(1);
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    EXPECT_EQ(controller().trailer(), &trailer());
    frames(2);
    EXPECT_TRUE(trailer().coupled());
    EXPECT_LT(hitchGap(), 0.02f);

    float worstGap = 0.0f;
    auto watch = [&] { worstGap = std::max(worstGap, hitchGap()); };
    controller().setInput(0.6f, 0, 0);
    until(
        [&] {
            watch();
            return truck().transform().position().z > 40.0f;
        },
        30.0);
    // Right, through 90 degrees, then straight on until the trailer lines up again.
    controller().setInput(0.4f, 0, 1);
    const double turned = until(
        [&] {
            watch();
            return headingDelta(0.0f, heading(truck())) > 90.0f;
        },
        30.0);
    ASSERT_GT(turned, 0.0);
    controller().setInput(0.5f, 0, 0);
    seconds(8);
    watch();
    EXPECT_LT(worstGap, 0.05f);
    EXPECT_NEAR(headingDelta(heading(trailer().gameObject()), heading(truck())), 0.0f, 5.0f);
    EXPECT_NEAR(headingDelta(0.0f, heading(truck())), 90.0f, 15.0f);
    EXPECT_GT(truck().transform().position().x, 30.0f);  // it went round to the right
    EXPECT_NEAR(trailer().transform().position().y, 0.0f, 0.1f);
}

TEST_F(TrailerTest, TrailerSlowsTheTruckDown) {
    seconds(1);
    controller().setInput(1, 0, 0);
    seconds(6);
    const float solo = controller().speedKmh();
    // place() moves the truck alone, so it goes back to the start before coupling; the loaded run
    // then begins from rest like the solo one.
    place({0, 0.02f, 0}, 0.0f);
    controller().setInput(0, 1, 0);
    seconds(2);
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    seconds(1);
    controller().setInput(1, 0, 0);
    seconds(6);
    // With a solo speed of 60 km/h, the loaded truck would have to end between 24 and 51.
    EXPECT_LT(controller().speedKmh(), solo * 0.85f);
    EXPECT_GT(controller().speedKmh(), solo * 0.4f);
}

TEST_F(TrailerTest, DetachParksItWhereItStands) {
    seconds(1);
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    controller().setInput(0.6f, 0, 0);
    seconds(5);
    controller().setInput(0, 1, 0);
    until([&] { return controller().speedKmh() < 0.3f; }, 10.0);
    seconds(1);
    controller().detachTrailer();
    frames(2);
    EXPECT_FALSE(trailer().coupled());
    EXPECT_EQ(controller().trailer(), nullptr);
    // Taken after uncoupling, so the exact comparison below shows that the departing truck no
    // longer moves the trailer.
    const glm::vec3 parked = trailer().transform().position();
    controller().setInput(0.6f, 0, 0);
    seconds(4);
    EXPECT_EQ(trailer().transform().position(), parked);
    EXPECT_GT(hitchGap(), 10.0f);  // the truck drove off without it
}

TEST_F(TrailerTest, CouplingNeedsRigidBodies) {
    // This object is given a Trailer but no Rigidbody, so coupling must be refused and leave the
    // controller without a trailer.
    auto& bare = engine.createObject("Bare").addComponent<Trailer>();
    EXPECT_FALSE(controller().attachTrailer(bare));
    EXPECT_EQ(controller().trailer(), nullptr);
}

// A trailer whose joint already holds it on a truck when the scene starts is that truck's
// trailer from the first frame, and stands with the parked truck as a coupled one does.
TEST(TrailerPlacedCoupled, IsTheTrucksTrailerFromTheFirstFrame) {
    eng::Engine engine;
    ASSERT_TRUE(testsupport::succeeded(track_test::loadTrack(engine)));
    eng::GameObject& truck = *engine.find("/Truck");
    auto& controller = *truck.getComponent<VehicleController>();
    auto& trailer = *engine.find("/Trailer")->getComponent<Trailer>();
    trailer.transform().setPositionAndRotation(
        truck.transform().transformPoint(controller.hitch) - trailer.kingpin, truck.transform().rotation());
    auto& joint = trailer.gameObject().addComponent<eng::BallJoint>();
    joint.connectedBody = truck.getComponent<eng::Rigidbody>();
    joint.anchor = trailer.kingpin;

    engine.step(track_test::kFrame);
    EXPECT_EQ(controller.trailer(), &trailer);
    EXPECT_TRUE(trailer.coupled());
    for (int i = 0; i < 180; ++i) engine.step(track_test::kFrame);
    const glm::vec3 settled = trailer.transform().position();
    for (int i = 0; i < 120; ++i) engine.step(track_test::kFrame);
    EXPECT_LT(glm::length(trailer.transform().position() - settled), 0.02f);
}

/// The ring a truck on full lock sweeps on open ground, after a lap to settle: the widest and
/// narrowest distance of any corner of its solids (and its trailer's) from the turn's centre.
struct SweptRing {
    float outer = 0.0f;
    float inner = 1e9f;
    float width() const { return outer - inner; }
};

class TurningTest : public TestTrack {
protected:
    /// The ground-plane corners of every solid box under `o`.
    static void cornersOf(eng::GameObject& o, std::vector<glm::vec2>& out) {
        for (eng::BoxCollider* box : o.getComponents<eng::BoxCollider>())
            if (!box->isTrigger)
                for (const float x : {-0.5f, 0.5f})
                    for (const float z : {-0.5f, 0.5f}) {
                        const glm::vec3 p =
                            box->transform().transformPoint(box->center + box->size * glm::vec3(x, 0.0f, z));
                        out.emplace_back(p.x, p.z);
                    }
        for (eng::GameObject* child : o.children()) cornersOf(*child, out);
    }

    SweptRing sweep(bool hauling) {
        // Far from the track's ramp, wall and crates.
        place({-200.0f, 0.02f, 300.0f}, 0.0f);
        seconds(1);
        if (hauling) {
            EXPECT_TRUE(controller().attachTrailer(trailer()));
            seconds(1);
        }
        controller().setInput(0.3f, 0, 1);
        seconds(20);  // into a steady circle, the trailer settled on it
        // The centre: the middle of the truck's own track over the next lap.
        std::vector<glm::vec2> track;
        for (int f = 0; f < 30 * 60; ++f) {
            engine.step(track_test::kFrame);
            const glm::vec3 p = truck().transform().position();
            track.emplace_back(p.x, p.z);
        }
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2 p : track) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::vec2 centre = 0.5f * (lo + hi);
        SweptRing ring;
        for (int f = 0; f < 30 * 60; f += 10) {
            frames(10);
            std::vector<glm::vec2> corners;
            cornersOf(truck(), corners);
            if (hauling) cornersOf(trailer().gameObject(), corners);
            for (const glm::vec2 c : corners) {
                ring.outer = std::max(ring.outer, glm::distance(c, centre));
                ring.inner = std::min(ring.inner, glm::distance(c, centre));
            }
        }
        return ring;
    }
};

// With a trailer the rig turns wider than the truck alone: on the same lock the trailer cuts
// inside the cab's circle, so the ring the whole rig sweeps is wider by metres.
TEST_F(TurningTest, TheRigSweepsAWiderRingThanTheTruckAlone) {
    const SweptRing solo = sweep(false);
    const SweptRing rig = sweep(true);
    EXPECT_GT(solo.width(), 1.0f);
    EXPECT_GT(rig.width(), solo.width() + 2.0f)
        << "solo " << solo.width() << " m, rig " << rig.width() << " m";
    EXPECT_LT(rig.inner, solo.inner - 2.0f) << "the trailer does not cut inside the cab's circle";
}

}  // namespace

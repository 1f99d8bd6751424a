// The route driver on the test track, and the same run twice ending in the same place.

#include "tests/platform/vehicle/contact_log.h"
#include "tests/platform/vehicle/test_track.h"

namespace {

using track_test::ContactLog;
using track_test::TestTrack;

class RouteFollowerTest : public TestTrack {
protected:
    // Waypoints are driven in the order added, W0 first. Call it once per test, since each call
    // adds another RouteFollower to the truck; the truck owns the one returned.
    RouteFollower& follow() {
        auto& f = truck().addComponent<RouteFollower>();
        for (const char* w : {"/Route/W0", "/Route/W1", "/Route/W2", "/Route/W3"})
            f.waypoints.emplace_back(engine.find(w));
        return f;
    }
};

TEST_F(RouteFollowerTest, ReachesTheBayTwoHundredMetresAwayWithItsTrailer) {
    auto& log = truck().addComponent<ContactLog>();
    seconds(1);
    ASSERT_TRUE(controller().attachTrailer(trailer()));
    seconds(1);
    auto& driver = follow();
    float worstGap = 0.0f;
    // The condition runs before every step and once more at the limit, so it also serves to sample
    // the hitch gap on each frame. A timeout gives -1, which the assertion below turns into a
    // failure saying where the truck got to.
    const double took = until(
        [&] {
            worstGap = std::max(worstGap, hitchGap());
            return driver.arrived();
        },
        120.0);
    ASSERT_GT(took, 0.0) << "still heading for waypoint " << driver.nextWaypoint() << " at "
                         << truck().transform().position().x << ", " << truck().transform().position().z;
    // With four waypoints the index stays on the last one, 3, after arrival and does not run on to
    // 4.
    EXPECT_EQ(driver.nextWaypoint(), 3u);
    const eng::Bounds bay = engine.find("/Bay")->getComponent<eng::BoxCollider>()->bounds();
    // The point tested is 1 m above the truck's origin, which lies about at ground level, so the
    // result does not hang on the bottom face of the box.
    EXPECT_TRUE(bay.contains(truck().transform().position() + glm::vec3(0, 1, 0)));
    EXPECT_EQ(log.count("trigger-enter Parking"), 1);
    EXPECT_TRUE(trailer().coupled());
    EXPECT_LT(worstGap, 0.05f);
    // It stays there, held on the brakes.
    seconds(1);
    const glm::vec3 at = truck().transform().position();
    seconds(2);
    EXPECT_LT(glm::length(truck().transform().position() - at), 0.02f);
}

TEST_F(RouteFollowerTest, OnlyDrivesWhileTheTruckCanBeControlled) {
    seconds(1);
    // Control is taken away before the driver is added, so it never has a frame in which it may
    // drive.
    controller().canControl = false;
    auto& driver = follow();
    seconds(3);
    EXPECT_LT(truck().transform().position().z, 0.5f);
    controller().canControl = true;
    seconds(3);
    EXPECT_GT(truck().transform().position().z, 3.0f);
    driver.setEnabled(false);  // hands off
    // The truck must still be rolling at first: until returns 0 / 60 = 0 if the condition holds at
    // once and -1 on a timeout, and both fail the "> 0" check.
    EXPECT_EQ(until([&] { return controller().speedKmh() < 0.5f; }, 40.0) > 0.0, true);
}

/// Drives the route with a trailer for a fixed number of frames in a fresh engine.
glm::vec3 driveOnce(int frames) {
    eng::Engine engine;
    // EXPECT is used because the ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(testsupport::succeeded(track_test::loadTrack(engine)));
    engine.step(track_test::kFrame);
    auto& truck = *engine.find("/Truck");
    auto& vc = *truck.getComponent<VehicleController>();
    vc.attachTrailer(*engine.find("/Trailer")->getComponent<Trailer>());
    auto& f = truck.addComponent<RouteFollower>();
    for (const char* w : {"/Route/W0", "/Route/W1", "/Route/W2", "/Route/W3"})
        f.waypoints.emplace_back(engine.find(w));
    // 1200 frames of 1/60 s are 20 seconds of driving.
    for (int i = 0; i < frames; ++i) engine.step(track_test::kFrame);
    return truck.transform().position();
}

TEST(RouteDeterminism, SameRunTwiceEndsInTheSamePlace) {
    const glm::vec3 first = driveOnce(1200);
    const glm::vec3 second = driveOnce(1200);
    // The positions are compared exactly, without a tolerance, so the smallest drift between runs
    // fails.
    EXPECT_EQ(first, second);
    EXPECT_GT(first.z, 50.0f);  // it did drive
}

}  // namespace

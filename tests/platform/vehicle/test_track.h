#pragma once
// The test track (tests/fixtures/vehicle/track/scenes/test_track.json) loaded into a headless engine stepped
// in frames of 1/60 s: flat ground, a ramp, a checkpoint and a parking bay with triggers, a wall tagged
// "Hurdle", 30 crates, a route to the bay, the truck, a parked trailer and the chase camera.

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "tests/support/status_assertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace track_test {

inline constexpr double kFrame = 1.0 / 60.0;

inline void registerAll() {
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::registerUiComponents();
    registerVehicleComponents();
}

/// The track's own content folder: its scene, prefabs and materials.
inline std::string trackContentRoot() { return std::string(TRUCK_TEST_FIXTURES) + "/vehicle/track"; }

/// Loads the track into `engine`; fails with the reader's error. The scene
/// and everything it names are read from the track's folder, which is the content root only
/// while the scene is read.
[[nodiscard]] inline eng::Status loadTrack(eng::Engine& engine) {
    registerAll();
    const std::filesystem::path previousRoot = eng::ContentRoot::path();
    eng::ContentRoot::set(trackContentRoot());
    eng::SceneLoadResult r = eng::readScene({"TestTrack", "scenes/test_track.json"});
    eng::ContentRoot::set(previousRoot);
    if (!r) return eng::fail(r.error());
    engine.adoptScene(std::move(*r));
    return eng::ok();
}

/// Heading in degrees of an object's forward axis, clockwise from +z seen from above.
inline float heading(const eng::GameObject& o) {
    const glm::vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

/// Difference of two headings in (-180, 180].
inline float headingDelta(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

class TestTrack : public ::testing::Test {
protected:
    eng::Engine engine;
    std::shared_ptr<eng::InputSystem> input = std::make_shared<eng::InputSystem>();

    void SetUp() override {
        engine.addSystem(input);
        ASSERT_TRUE(testsupport::succeeded(loadTrack(engine)));
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    /// Runs frames until `done` holds or `limit` seconds pass; returns the seconds it took,
    /// or a negative number if it never held.
    template <typename Done>
    double until(Done done, double limit) {
        const int n = static_cast<int>(limit * 60.0);
        for (int i = 0; i < n; ++i) {
            if (done()) return i / 60.0;
            engine.step(kFrame);
        }
        return done() ? limit : -1.0;
    }

    eng::GameObject& truck() { return *engine.find("/Truck"); }
    VehicleController& controller() { return *truck().getComponent<VehicleController>(); }
    eng::Rigidbody& body() { return *truck().getComponent<eng::Rigidbody>(); }
    Trailer& trailer() { return *engine.find("/Trailer")->getComponent<Trailer>(); }
    eng::PhysicsWorld& world() { return eng::PhysicsWorld::of(engine); }

    /// Puts the truck at `position` facing `headingDegrees`, at rest.
    void place(const glm::vec3& position, float headingDegrees) {
        truck().transform().setPositionAndRotation(position, eng::eulerDegreesToQuat({0, headingDegrees, 0}));
        body().setVelocity(glm::vec3(0));
        body().setAngularVelocity(glm::vec3(0));
    }

    /// World distance between the truck's fifth wheel and the trailer's kingpin.
    float hitchGap() {
        const glm::vec3 hitch = truck().transform().transformPoint(controller().hitch);
        const glm::vec3 pin = trailer().transform().transformPoint(trailer().kingpin);
        return glm::length(hitch - pin);
    }
};

}  // namespace track_test

// Cost of physics on the test track: the truck driving with its trailer coupled, 30 crates
// and the track's triggers and wall. Reports one fixed step as the engine runs it (sync,
// solve, write-back, contact events), the solver's step alone on the same world, and a whole
// headless frame. Run: build/bench/physics_bench

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "platform/vehicle/vehicle.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The track with the rig driving in a wide circle, settled and under way.
class Track {
public:
    Track() {
        eng::registerPhysicsComponents();
        eng::registerRenderComponents();
        eng::registerUiComponents();
        registerVehicleComponents();
        // The track lives with the test fixtures; its folder is the content root while it is read.
        const std::filesystem::path previousRoot = eng::ContentRoot::path();
        eng::ContentRoot::set(TRUCK_TRACK_CONTENT);
        eng::SceneLoadResult r = eng::readScene({"TestTrack", "scenes/test_track.json"});
        eng::ContentRoot::set(previousRoot);
        if (!r) {
            std::fprintf(stderr, "test track: %s\n", r.error().c_str());
            std::abort();
        }
        engine.adoptScene(std::move(*r));
        engine.step(kFrame);
        auto& truck = *engine.find("/Truck");
        vc = truck.getComponent<VehicleController>();
        vc->attachTrailer(*engine.find("/Trailer")->getComponent<Trailer>());
        vc->setInput(0.5f, 0.0f, 0.35f);
        for (int i = 0; i < 300; ++i) engine.step(kFrame);
        world = &eng::PhysicsWorld::of(engine);
    }

    eng::Engine engine;
    VehicleController* vc = nullptr;
    eng::PhysicsWorld* world = nullptr;
};

void counts(benchmark::State& state, const Track& t) {
    state.counters["bodies"] = static_cast<double>(t.world->bodyCount());
    state.counters["colliders"] = static_cast<double>(t.world->colliderCount());
}

void BM_PhysicsStep(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.world->fixedStep(0.02);
    counts(state, t);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BareSolverStep(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.world->simulateOnly(0.02);
    counts(state, t);
}
BENCHMARK(BM_BareSolverStep)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.engine.step(kFrame);
    counts(state, t);
    state.counters["steps_per_frame"] = 50.0 / 60.0;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

/// A frame with exactly one fixed step in it (0.02 s of real time), for the ratio to the
/// bare solver step.
void BM_FrameWithOneStep(benchmark::State& state) {
    Track t;
    for (auto _ : state) t.engine.step(0.02);
    counts(state, t);
}
BENCHMARK(BM_FrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

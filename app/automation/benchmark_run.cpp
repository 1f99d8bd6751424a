#include "app/automation/benchmark_run.h"

#include "app/automation/driving_commands.h"
#include "app/automation/replay_file.h"
#include "engine/physics/physics_world.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace app {

using Clock = std::chrono::steady_clock;

int runBenchmark(GameApp& game, const RunOptions& options, const BenchmarkFrameHooks& hooks) {
    eng::Engine& engine = game.engine();
    const double step = game.frameSeconds();
    auto frame = [&] {
        if (hooks.beforeStep && !hooks.beforeStep()) return false;
        engine.step(step);
        if (hooks.afterStep) hooks.afterStep();
        return true;
    };
    // The level sets itself up in its first frames (load, start, deferred set-up); the driver
    // takes over after them, as in the demo drive.
    for (int i = 0; i < 6; ++i)
        if (!frame()) return 1;
    if (auto driver = setBuiltInDriver(engine, true); !driver) {
        std::cerr << "truckgame: benchmark: " << driver.error() << '\n';
        return 1;
    }
    game.noteReplay({ReplayAction::Kind::Drive, {}, 0.0f, 1});
    if (hooks.settle) hooks.settle();

    auto& physics = eng::PhysicsWorld::of(engine);
    const long frames = std::lround(options.benchmarkSeconds / step);
    std::vector<double> frameTimes, physicsSteps;
    frameTimes.reserve(static_cast<size_t>(frames));
    DrawCounts draws{0, 0, 0.0};
    // A frame's time runs from the start of one frame to the start of the next, so the
    // window's swap is counted in the frame it shows.
    Clock::time_point last = Clock::now();
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        const long long stepsBefore = physics.stepCount();
        const double physicsBefore = physics.stepSeconds();
        if (!frame()) break;
        const Clock::time_point now = Clock::now();
        frameTimes.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
        if (const long long steps = physics.stepCount() - stepsBefore; steps > 0)
            for (long long s = 0; s < steps; ++s)
                physicsSteps.push_back((physics.stepSeconds() - physicsBefore) / static_cast<double>(steps));
        if (hooks.lastDraws) {
            const DrawCounts d = hooks.lastDraws();
            draws.drawCalls += d.drawCalls;
            draws.triangles += d.triangles;
            draws.renderScale += d.renderScale;
        }
    }

    BenchmarkReport report;
    report.where = hooks.where;
    report.mode = options.mode.value_or(1);
    report.level = options.level.value_or(1);
    report.simulatedSeconds = static_cast<double>(frameTimes.size()) * step;
    report.frame = summariseFrameTimes(frameTimes);
    report.physicsStep = summariseFrameTimes(physicsSteps);
    if (hooks.lastDraws && !frameTimes.empty()) {
        const auto n = static_cast<long>(frameTimes.size());
        report.drawsPerFrame =
            DrawCounts{draws.drawCalls / n, draws.triangles / n, draws.renderScale / static_cast<double>(n)};
    }
    report.peakResidentKb = peakResidentKb();
    report.cpus = usableCpus();
    if (const char* threads = std::getenv("LP_NUM_THREADS")) report.renderThreads = threads;

    std::cout << formatReport(report) << std::flush;
    if (!options.json.empty()) {
        std::ofstream out(options.json);
        out << reportToJson(report).dump(2) << '\n';
        // The last bytes reach the file only when the stream is closed: a full disk shows here.
        out.close();
        if (!out) {
            std::cerr << "truckgame: cannot write '" << options.json << "': " << std::strerror(errno) << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace app

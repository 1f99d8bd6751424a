#pragma once
// `--benchmark`: frame-time figures of a level driven by the built-in driver at the fixed
// simulation step, headless or in the window, printed and optionally written as JSON so two
// builds can be compared (bench/compare_benchmark.py).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

/// Percentiles of a run's frame times, in milliseconds.
struct FrameTimeSummary {
    long frames = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double p99Ms = 0.0;
    /// Mean of the slowest 1 % of frames (at least one frame): the "1 % low".
    double onePercentLowMs = 0.0;
};

/// Nearest-rank percentiles and the 1 % low of `seconds` (one sample per frame). All zero
/// for no samples.
FrameTimeSummary summariseFrameTimes(std::vector<double> seconds);

/// What a windowed frame drew.
struct DrawCounts {
    long drawCalls = 0;
    long triangles = 0;
    /// Share of the window's width and height the scene was drawn at (in a report: the mean).
    double renderScale = 1.0;
};

/// The figures of one benchmark run.
struct BenchmarkReport {
    std::string where;  ///< "headless", or "window WxH"
    int mode = 1;
    int level = 1;
    double simulatedSeconds = 0.0;
    FrameTimeSummary frame;
    FrameTimeSummary physicsStep;             ///< wall time of each fixed physics step
    std::optional<DrawCounts> drawsPerFrame;  ///< windowed only: the mean frame's draws
    long peakResidentKb = 0;                  ///< peak resident memory of the process
    int cpus = 0;                             ///< CPUs the process may run on
    std::string renderThreads;                ///< LP_NUM_THREADS as set, "" when unset
};

/// The report as lines for the console, one figure a line.
std::string formatReport(const BenchmarkReport& report);
nlohmann::json reportToJson(const BenchmarkReport& report);

/// Peak resident memory of this process, in KiB.
long peakResidentKb();
/// CPUs this process may run on (its affinity mask).
int usableCpus();

}  // namespace app

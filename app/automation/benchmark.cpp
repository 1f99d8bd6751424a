/*
 * Turns raw durations into the figures of a benchmark run and renders them as console text and as
 * JSON. The samples arrive in seconds and are sorted once; the percentiles and the 1 % low are
 * then read off that sorted copy and scaled to milliseconds. Text and JSON are built from the same
 * BenchmarkReport, but the text leaves out some physics figures, such as its p95, that the JSON
 * keeps. Two small queries ask Linux for the process's peak memory and CPU affinity.
 */
#include "app/automation/benchmark.h"

#include <fmt/format.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace app {

namespace {

/// Nearest-rank percentile of sorted samples: the smallest sample with at least p % of
/// the samples at or below it.
double percentile(const std::vector<double>& sorted, double p) {
    const auto n = static_cast<double>(sorted.size());
    // For 10 samples, p = 95 gives ceil(9.5) = 10, the largest sample, and p = 50 gives rank 5.
    // The lower bound of 1 keeps the subtraction below from wrapping when p is 0.
    const auto rank = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * n)));
    // Ranks count from 1, indices from 0. `sorted` must not be empty: the index would wrap round
    // to a huge value.
    return sorted[std::min(rank, sorted.size()) - 1];
}

nlohmann::json summaryToJson(const FrameTimeSummary& s) {
    // Each inner pair starts with a string, which is what makes nlohmann::json build an object
    // here and not an array.
    return {{"count", s.frames},
            {"median_ms", s.medianMs},
            {"p95_ms", s.p95Ms},
            {"p99_ms", s.p99Ms},
            {"one_percent_low_ms", s.onePercentLowMs}};
}

}  // namespace

FrameTimeSummary summariseFrameTimes(std::vector<double> seconds) {
    FrameTimeSummary s;
    // percentile() cannot take an empty vector, so the zeroed defaults are returned before it is
    // called.
    if (seconds.empty()) return s;
    std::sort(seconds.begin(), seconds.end());
    s.frames = static_cast<long>(seconds.size());
    s.medianMs = percentile(seconds, 50) * 1000.0;
    s.p95Ms = percentile(seconds, 95) * 1000.0;
    s.p99Ms = percentile(seconds, 99) * 1000.0;
    // Integer division rounds down: 250 samples average the slowest 2, and anything under 200 uses
    // just the slowest one.
    const size_t slowest = std::max<size_t>(1, seconds.size() / 100);
    // The sort is ascending, so the slowest samples are the last ones.
    const double sum =
        std::accumulate(seconds.end() - static_cast<std::ptrdiff_t>(slowest), seconds.end(), 0.0);
    s.onePercentLowMs = sum / static_cast<double>(slowest) * 1000.0;
    return s;
}

std::string formatReport(const BenchmarkReport& r) {
    std::string out = fmt::format("Benchmark: mode {} level {}, {}, {:.0f} s simulated, {} CPUs{}\n", r.mode,
                                  r.level, r.where, r.simulatedSeconds, r.cpus,
                                  r.renderThreads.empty() ? "" : ", LP_NUM_THREADS=" + r.renderThreads);
    const FrameTimeSummary& f = r.frame;
    out += fmt::format(
        "  frame time: median {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms, 1% low {:.2f} ms ({} frames)\n",
        f.medianMs, f.p95Ms, f.p99Ms, f.onePercentLowMs, f.frames);
    const FrameTimeSummary& p = r.physicsStep;
    out += fmt::format("  physics step: median {:.3f} ms, p99 {:.3f} ms ({} steps)\n", p.medianMs, p.p99Ms,
                       p.frames);
    if (r.drawsPerFrame)
        out += fmt::format(
            "  draws per frame: {} draw calls, {} triangles, scene at {:.2f} of the window's size\n",
            r.drawsPerFrame->drawCalls, r.drawsPerFrame->triangles, r.drawsPerFrame->renderScale);
    else
        out += "  draws per frame: none (headless)\n";
    out +=
        fmt::format("  peak resident memory: {:.1f} MiB\n", static_cast<double>(r.peakResidentKb) / 1024.0);
    return out;
}

nlohmann::json reportToJson(const BenchmarkReport& r) {
    nlohmann::json j = {{"where", r.where},
                        {"mode", r.mode},
                        {"level", r.level},
                        {"simulated_seconds", r.simulatedSeconds},
                        {"frame_time", summaryToJson(r.frame)},
                        {"physics_step", summaryToJson(r.physicsStep)},
                        {"peak_resident_kb", r.peakResidentKb},
                        {"cpus", r.cpus},
                        {"render_threads", r.renderThreads}};
    // The key is written in both cases, null when headless, so a reader can tell "no drawing" from
    // a missing figure.
    if (r.drawsPerFrame)
        j["draws_per_frame"] = {{"draw_calls", r.drawsPerFrame->drawCalls},
                                {"triangles", r.drawsPerFrame->triangles},
                                {"render_scale", r.drawsPerFrame->renderScale}};
    else
        j["draws_per_frame"] = nullptr;
    return j;
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 means the caller itself. A failed query is reported as 0 CPUs, a count no running
    // process can really have.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

}  // namespace app

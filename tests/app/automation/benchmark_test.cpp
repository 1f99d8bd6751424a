// `--benchmark`: the figures of a frame-time series, and a headless run that prints and
// writes every field. No time is asserted: speed belongs to bench/.

#include "app/automation/benchmark.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <numeric>

namespace {

namespace fs = std::filesystem;

// Each case gives a series in milliseconds with figures worked out by hand. The median of 1 to 100
// is expected to be 50, not 50.5, so a percentile must be one of the measured frames and not a
// value interpolated between two.
TEST(FrameTimeSummaryTest, PercentilesAndOnePercentLowOfASeries) {
    struct Case {
        const char* name;
        std::vector<double> milliseconds;
        double median, p95, p99, onePercentLow;
    };
    // Each value equals its rank in the sorted series, so the 95th percentile is 95. One percent
    // of 100 frames is a single frame, which makes the 1 % low the slowest one, 100.
    std::vector<double> oneToHundred(100);
    std::iota(oneToHundred.begin(), oneToHundred.end(), 1.0);
    // 197 frames stay at 10 ms, so the median and p95 (the 190th sorted frame) do not notice the
    // stalls. The low is (70 + 50) / 2 = 60.
    std::vector<double> twoHundredWithThreeStalls(200, 10.0);
    twoHundredWithThreeStalls[17] = 50.0;
    twoHundredWithThreeStalls[90] = 40.0;
    twoHundredWithThreeStalls[150] = 70.0;
    const Case cases[] = {
        {"1..100 ms", oneToHundred, 50, 95, 99, 100},
        // p99 is the 198th of 200 sorted frames, the third slowest; the 1 % low is the mean of
        // the two slowest.
        {"three stalls in 200", twoHundredWithThreeStalls, 10, 10, 40, 60},
        {"one frame", {7.0}, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> seconds;
        // The summary takes seconds and reports milliseconds, so the comparisons below allow for
        // the rounding of the conversion there and back.
        for (double ms : c.milliseconds) seconds.push_back(ms / 1000.0);
        // The order of the samples does not matter.
        std::reverse(seconds.begin(), seconds.end());
        const app::FrameTimeSummary s = app::summariseFrameTimes(seconds);
        EXPECT_EQ(s.frames, static_cast<long>(c.milliseconds.size()));
        EXPECT_NEAR(s.medianMs, c.median, 1e-9);
        EXPECT_NEAR(s.p95Ms, c.p95, 1e-9);
        EXPECT_NEAR(s.p99Ms, c.p99, 1e-9);
        EXPECT_NEAR(s.onePercentLowMs, c.onePercentLow, 1e-9);
    }
    // An empty series must be accepted and counted as zero frames; the other figures are not
    // checked for it.
    EXPECT_EQ(app::summariseFrameTimes({}).frames, 0);
}

// Runs the game as a whole, then checks the same run twice: first the printed report, then the
// JSON file it wrote.
TEST(BenchmarkRunTest, HeadlessRunPrintsAndWritesEveryField) {
    const testsupport::TempDir dir("bench");
    const fs::path json = dir / "figures.json";
    const auto r = testsupport::runGame("--headless --benchmark --mode 1 --level 3 --seconds 2 --data-dir " +
                                        dir.string() + " --json " + json.string());
    // Stops here if the run failed, since the checks below would only repeat that failure; the
    // game's output is shown as the reason.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* field :
         {"Benchmark: mode 1 level 3, headless, 2 s simulated", "frame time: median", "p95", "p99", "1% low",
          "physics step: median", "draws per frame", "peak resident memory"})
        EXPECT_NE(r.output.find(field), std::string::npos) << field << "\n" << r.output;

    std::ifstream in(json);
    // Parsing a stream that did not open would throw, so a missing file ends the test here with a
    // plain failure.
    ASSERT_TRUE(in.good());
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["where"], "headless");
    EXPECT_EQ(j["level"], 3);
    EXPECT_EQ(j["frame_time"]["count"], 120) << "two seconds at 60 frames a second";
    EXPECT_GT(j["physics_step"]["count"].get<int>(), 0);
    const auto& f = j["frame_time"];
    // These orderings hold on a machine of any speed: a higher percentile cannot be smaller than a
    // lower one, and the 1 % low averages the slowest frames.
    EXPECT_LE(f["median_ms"].get<double>(), f["p95_ms"].get<double>());
    EXPECT_LE(f["p95_ms"].get<double>(), f["p99_ms"].get<double>());
    EXPECT_LE(f["p99_ms"].get<double>(), f["one_percent_low_ms"].get<double>());
    EXPECT_GT(j["peak_resident_kb"].get<long>(), 0);
    EXPECT_GT(j["cpus"].get<int>(), 0);
    EXPECT_TRUE(j["draws_per_frame"].is_null()) << "nothing is drawn headless";
}

// Seconds that are not a finite number inside the range are a command-line error, like any
// other bad option, before anything is driven.
TEST(BenchmarkRunTest, SecondsThatAreNotAPositiveFiniteNumberAreRefused) {
    const testsupport::TempDir dir("bench");
    // Covers values that parse as floating point but are not finite, finite ones below and above
    // the range (1e9 is far over 3600), and a word that is no number.
    for (const char* seconds : {"nan", "-nan", "inf", "-inf", "0", "-1", "1e9", "two"}) {
        SCOPED_TRACE(seconds);
        const auto r = testsupport::runGame("--headless --benchmark --mode 1 --level 1 --data-dir " +
                                            dir.string() + " --seconds " + seconds);
        // Status 2 marks a bad command line; a run that starts and then cannot write its figures
        // ends with 1, as the next test expects.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(
            r.output.find("--seconds: must be a number of seconds from 0.1 to 3600: " + std::string(seconds)),
            std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("Benchmark:"), std::string::npos) << r.output;
    }
}

// Figures that cannot be written end the run with a failure status and why.
TEST(BenchmarkRunTest, FiguresThatCannotBeWrittenFailTheRun) {
    const testsupport::TempDir dir("bench");
    // The folder is never created inside the temporary directory, so opening the file fails.
    const std::string folder = (dir / "no-such-folder" / "figures.json").string();
    // The two cases fail at different moments: /dev/full can be opened but refuses the data
    // written to it, while the missing folder already stops the open. A check of the open alone
    // would miss the first.
    const struct {
        std::string file;
        std::string why;
    } cases[] = {
        {"/dev/full", "truckgame: cannot write '/dev/full': No space left on device"},
        {folder, "truckgame: cannot write '" + folder + "': No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r =
            testsupport::runGame("--headless --benchmark --mode 1 --level 1 --seconds 0.5 --data-dir " +
                                 dir.string() + " --json " + c.file);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
    }
}

}  // namespace

/*
 * Checks the parsed options against each other and turns each clash into one printable line.
 * inapplicableOptions asks firstMisfit about each guarded option that was given, takes an empty
 * string to mean no clash, and drops the empty ones at the end. main starts the run only when
 * nothing comes back; otherwise it prints the lines and exits with status 2.
 */
#include "app/cli/option_conflicts.h"

#include <fmt/format.h>

namespace app {

namespace {

/// A kind of run an option does not go with: whether it was asked for, its flag, and why.
struct Misfit {
    bool given;
    const char* flag;
    const char* why;
};

/// The refusal of `option` for the first of `misfits` that was asked for, or "".
std::string firstMisfit(const char* option, std::initializer_list<Misfit> misfits) {
    // List order decides which reason is given: --screenshot with both --demo and --benchmark
    // names only --demo, which stands earlier.
    for (const Misfit& m : misfits)
        if (m.given) return fmt::format("truckgame: {} does not apply to {}: {}", option, m.flag, m.why);
    return "";
}

}  // namespace

// Expects the options before main sets `headless` itself for --demo, so that the --headless entry
// means the flag was typed.
std::vector<std::string> inapplicableOptions(const RunOptions& o) {
    const bool script = !o.scenario.empty();
    // A negative frame count means --frames was not given: the parser takes none below 0 and the
    // default is -1.
    const std::string lines[] = {
        o.screenshot.empty()
            ? ""
            : firstMisfit("--screenshot",
                          {{o.events, "--events", "it lists the stored events and opens no window"},
                           {o.demo, "--demo", "the demo drive runs without a window"},
                           {o.headless, "--headless", "a headless run has no window to take a picture of"},
                           {script, "--scenario", "a script takes its pictures with its screenshot command"},
                           {o.benchmark, "--benchmark", "a benchmark takes no pictures"}}),
        o.frames < 0
            ? ""
            : firstMisfit("--frames", {{o.events, "--events", "it lists the stored events and runs no frame"},
                                       {o.demo, "--demo", "the demo drive plays its level for its own time"},
                                       {script, "--scenario", "the script says how many frames run"},
                                       {o.benchmark, "--benchmark", "--seconds sets how long it drives"}}),
        o.scene.empty()
            ? ""
            : firstMisfit("--scene", {{o.events, "--events", "it lists the stored events"},
                                      {o.demo, "--demo", "the demo drive opens the level scene itself"}}),
        !o.demo ? ""
                : firstMisfit("--demo",
                              {{script, "--scenario", "a script plays what it says"},
                               {o.benchmark, "--benchmark", "a benchmark drives the level it is given"}}),
    };
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace app

#pragma once
// Options given where the run cannot use them are refused, one line each, rather than
// ignored: a wanted picture or frame count that silently does nothing reads as a fault later.

#include "app/cli/options.h"

#include <string>
#include <vector>

namespace app {

/// One line for each option that does not apply to the run the others ask for ("--frames
/// does not apply to --scenario: ..."), none when all apply. `--screenshot` needs a window
/// playing the game (not --headless, --demo, --events, a script or a benchmark); `--frames`
/// needs a plain run of the game (not a script, a benchmark, the demo drive or the event
/// list); `--scene` does not go with --demo or --events; `--demo` not with a script or a
/// benchmark.
std::vector<std::string> inapplicableOptions(const RunOptions& options);

}  // namespace app

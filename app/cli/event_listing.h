#pragma once
// `truckgame --events`: the analytics events stored in a data directory, one a line, oldest
// first: "<recorded at>  <event name>  <parameter>=<value>".

#include <filesystem>
#include <ostream>

namespace app {

/// Writes the events stored under `dataDir` to `out`; a directory without a store says so.
/// Returns the process exit code (0, or 1 when the store cannot be read).
int listStoredEvents(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app

#pragma once
// Runs the game executable from a test and captures what it prints.

#include <filesystem>
#include <string>

namespace testsupport {

struct GameRun {
    int exitCode = -1;
    std::string output;  ///< standard output and standard error together
};

/// Runs the game binary with `arguments` (test-written text, passed through the shell), with
/// an optional `environment` prefix such as "env -u DISPLAY ".
GameRun runGame(const std::string& arguments, const std::string& environment = "");

/// Runs the game in a virtual X display of `screen` ("1280x720x24") with `arguments` and an
/// `environment` prefix as for runGame. Exit code -1 when xvfb-run is not installed.
GameRun runWindowed(const std::string& arguments, const std::string& screen = "1280x720x24",
                    const std::string& environment = "");
bool haveVirtualDisplay();

/// Runs `script` headless in a fresh data folder of its own (removed afterwards), with
/// `arguments` placed before --scenario (for example "--scene MainMenu").
GameRun runScenario(const std::filesystem::path& script, const std::string& arguments);

}  // namespace testsupport

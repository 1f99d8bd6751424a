#include "support/run_game.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

GameRun runCommand(const std::string& command) {
    GameRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        r.output.append(buffer.data(), n);
    const int status = ::pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

GameRun runGame(const std::string& arguments, const std::string& environment) {
    return runCommand(environment + "'" + TRUCK_APP_BINARY + "' " + arguments + " 2>&1");
}

bool haveVirtualDisplay() { return ::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

GameRun runWindowed(const std::string& arguments, const std::string& screen, const std::string& environment) {
    if (!haveVirtualDisplay()) return {};
    // The game's own status is echoed from inside the display wrapper: xvfb-run can fail
    // while tidying up after the game has ended. Parallel tests each start their search for
    // a free display number elsewhere.
    constexpr const char* kMarker = "[truckgame exit ";
    const std::string server = std::to_string(100 + ::getpid() % 800);
    // In sanitizer builds the X, D-Bus and Mesa libraries leave allocations behind at exit,
    // some in modules already unloaded, so no suppression can name them: the windowed child
    // runs without leak checks (every other check stays on).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
    const std::string game =
        "env ASAN_OPTIONS='" + asanOptions + "' " + environment + "'" + TRUCK_APP_BINARY + "' " + arguments;
    GameRun r = runCommand("xvfb-run -a -n " + server + " -s '-screen 0 " + screen + "' sh -c \"" + game +
                           " 2>&1; echo '" + kMarker + "'\\$?']'\" 2>&1");
    const size_t at = r.output.rfind(kMarker);
    if (at == std::string::npos) return r;
    r.exitCode = std::atoi(r.output.c_str() + at + std::strlen(kMarker));
    r.output.erase(at);
    return r;
}

GameRun runScenario(const fs::path& script, const std::string& arguments) {
    const fs::path dataDir = fs::temp_directory_path() / ("truckgame-scenario-" + std::to_string(::getpid()) +
                                                          "-" + script.stem().string());
    fs::remove_all(dataDir);
    GameRun r = runGame("--headless --fresh --data-dir '" + dataDir.string() + "' " + arguments +
                        " --scenario '" + script.string() + "'");
    fs::remove_all(dataDir);
    return r;
}

}  // namespace testsupport

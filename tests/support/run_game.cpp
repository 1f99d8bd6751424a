#include "support/run_game.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

GameRun runGame(const std::string& arguments, const std::string& environment) {
    const std::string command = environment + "'" + TRUCK_APP_BINARY + "' " + arguments + " 2>&1";
    GameRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) r.output.append(buffer.data(), n);
    const int status = ::pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

GameRun runScenario(const fs::path& script, const std::string& arguments) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("truckgame-scenario-" + std::to_string(::getpid()) + "-" + script.stem().string());
    fs::remove_all(dataDir);
    GameRun r = runGame("--headless --fresh --data-dir '" + dataDir.string() + "' " + arguments + " --scenario '" +
                        script.string() + "'");
    fs::remove_all(dataDir);
    return r;
}

}  // namespace testsupport

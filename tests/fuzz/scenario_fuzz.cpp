// Scenario scripts: the input is run as a script against a headless game (data folder in a
// temporary folder). Commands that write files are stubbed. Scripts asking for more than a
// few frames in all are skipped, as their run time would be spent on frames, not parsing.

#include "fuzz_support.h"

#include "app/automation/scenario.h"
#include "app/automation/scenario_arguments.h"
#include "app/automation/scenario_commands.h"
#include "app/cli/game_app.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr std::int64_t kMaxFramesPerInput = 120;

// The line without its comment: '#' starts one outside double quotes, as the runner reads it.
std::string withoutComment(std::string line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line.resize(i);
            break;
        }
    }
    return line;
}

// The frames the `frames` and `wait` lines of `text` ask for, stopping once over the cap.
std::int64_t framesAskedFor(const std::string& text, double frameSeconds) {
    std::istringstream in(text);
    std::string line;
    std::int64_t total = 0;
    while (std::getline(in, line) && total <= kMaxFramesPerInput) {
        const auto words = app::splitWords(withoutComment(line));
        if (words.size() < 2 || (words[0] != "frames" && words[0] != "wait")) continue;
        const app::ScenarioCommand* command = app::findScenarioCommand(words[0]);
        const auto value = app::parseArgument(command->arguments.at(0), words[1], frameSeconds);
        if (value && value->integer) total += *value->integer;
    }
    return total;
}

app::GameApp* makeGame() {
    app::RunOptions options;
    options.headless = true;
    options.dataDir = fuzz::scratchDir().string();
    return new app::GameApp(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept for the whole run and never destroyed at exit: the engine's own statics (the audio
    // back end) may be gone by then, as they would never be in the game, where the run ends
    // before main returns.
    static app::GameApp* game = nullptr;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (framesAskedFor(text, 1.0 / 60) > kMaxFramesPerInput) return -1;
    if (!game) {
        game = makeGame();
        game->engine().step(game->frameSeconds());
    }
    app::ScenarioHooks hooks = game->scenarioHooks();
    hooks.dump = [](const std::string&) { return eng::ok(); };
    hooks.screenshot = [](const std::string&) { return eng::ok(); };
    {
        app::ScenarioRunner runner(game->engine(), game->frameSeconds(), hooks);
        // A script may fail; a failure names its line.
        const eng::Status ran = runner.runText(text, "fuzz_input.txt");
        if (!ran && ran.error().empty()) std::abort();
    }
    // A script that quits ends this game; the next input gets a new one.
    if (game->engine().quitRequested()) {
        delete game;
        game = nullptr;
    }
    return 0;
}

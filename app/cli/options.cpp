/*
 * Turns the argument list into a RunOptions by binding options to its fields, so an option that is
 * not given leaves the field's default alone. Bad values are refused during the parse, by checks
 * or by callbacks that throw, and parseOptions folds these failures into exit code 2. Before the
 * parse it rewrites arguments that end in a bare equals sign, and after it fills in the
 * benchmark's start scene. Clashes between options that are each valid are left to
 * inapplicableOptions.
 */
#include "app/cli/options.h"

#include "engine/render/render_scale.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace app {

const char* gameVersion() { return TRUCK_VERSION; }

namespace {
// The parser keeps references to the fields of `o`, so `o` has to outlive the parse.
void addReplayOptions(CLI::App& cli, RunOptions& o) {
    cli.add_option("--replay", o.replay,
                   "Play a recorded level attempt back (in the window, or with --headless) and check its "
                   "state once a second");
    cli.add_option("--record", o.record,
                   "Record the run's level attempt (also of a scenario or benchmark) to FILE");
    cli.add_option("--replay-view", o.replayView,
                   "The view a replay in the window starts in: player (the player's camera), chase or side")
        ->check(CLI::IsMember({"player", "chase", "side"}));
}
}  // namespace

int parseOptions(int argc, char** argv, RunOptions& o) {
    CLI::App cli{
        "A truck-driving game: hook up trailers, haul them through traffic and weather, deliver them."};
    cli.add_flag("--headless", o.headless, "Run without a window, audio or GPU, at a fixed frame time");
    cli.add_option("--scene", o.scene, "Start from this scene (build-list name or scene file path)");
    // The three hand-over numbers are optionals, so one that was not given stays distinct from a
    // given 0, which the range allows.
    cli.add_option("--mode", o.mode, "Hand-over mode: 1 Outdoor, 2 Indoor")->check(CLI::Range(0, 1000));
    cli.add_option("--level", o.level, "Hand-over level number")->check(CLI::Range(0, 1000));
    cli.add_option("--truck", o.truck, "Hand-over truck number (1-4)")->check(CLI::Range(0, 1000));
    cli.add_option("--data-dir", o.dataDir, "Keep preferences and the analytics store in this folder")
        ->check(CLI::Validator(
            [](const std::string& dir) {
                // An empty name would quietly fall back to the user's own data folder.
                return dir.empty() ? std::string("the folder name is empty") : std::string();
            },
            "DIR"));
    cli.add_flag("--fresh", o.fresh, "Start with an empty store (the old one is moved aside)");
    cli.add_option("--scenario", o.scenario, "Run an automation script; exit 0 when every expectation held")
        ->check(CLI::ExistingFile);
    cli.add_option("--frames", o.frames, "Frames to run headless")->check(CLI::Range(0L, 100000000L));
    cli.add_option("--fps", o.fps, "Fixed frame rate of headless runs")->check(CLI::Range(1, 1000));
    cli.add_option("--ads", o.ads, "auto: close every full-screen ad after one second")
        ->check(CLI::IsMember({"auto", "manual"}));
    // An empty word is not in the set, so --network= is refused here, and an empty field
    // afterwards means that the flag was not given.
    cli.add_option(
           "--network", o.network,
           "Network reachability to start with: none (offline), carrier or lan (default: $TRUCK_NETWORK, "
           "else lan)")
        ->check(CLI::IsMember({"none", "carrier", "lan"}));
    cli.add_flag("--events", o.events, "List the analytics events stored in the data folder, then exit");
    cli.add_flag("--demo", o.demo, "Play the headless demo drive: level 1 driven by the built-in driver");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the current frame (windowed)");
    cli.add_option("--content", o.content, "Content folder (scenes, assets)")->check(CLI::ExistingDirectory);
    cli.add_flag("--verbose", o.verbose,
                 "Show the whole debug log on the console, not only warnings and errors");
    cli.add_flag("--benchmark", o.benchmark,
                 "Drive the level (--mode, --level) with the built-in driver and report frame times");
    // A range alone lets "nan" through (it compares false both ways): the value must be a
    // finite number inside the range.
    cli.add_option("--seconds", o.benchmarkSeconds, "Game time the benchmark drives, in seconds")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // strtod stops at the first character it cannot use: "20s" leaves `end` at the s
                // and is refused, text with no number leaves it at the start, and "1e3" is taken
                // as 1000.
                char* end = nullptr;
                const double v = std::strtod(text.c_str(), &end);
                if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.1 || v > 3600.0)
                    return "must be a number of seconds from 0.1 to 3600: " + text;
                return {};
            },
            "SECONDS"));
    cli.add_option("--json", o.json, "Write the benchmark's figures to this JSON file");
    // Read by a callback because the value is either a word or a number. ValidationError is a
    // ParseError, so the catch below reports it like a failed check.
    cli.add_option_function<std::string>(
           "--render-scale",
           [&o](const std::string& text) {
               if (!eng::RenderScaleControl::parse(text, o.renderScale))
                   throw CLI::ValidationError("--render-scale",
                                              "must be auto or a number from 0.35 to 1: " + text);
           },
           "Share of the window's width and height the 3D scene is drawn at: 0.35 to 1, or auto (default: "
           "lowered "
           "while the slowest frames come near 1/60 s)")
        ->type_name("auto|S");
    cli.add_option_function<std::string>(
           "--shadows",
           [&o](const std::string& text) {
               const std::optional<eng::ShadowSetting> setting = eng::parseShadowSetting(text);
               if (!setting) throw CLI::ValidationError("--shadows", "must be auto, map or round: " + text);
               o.shadows = *setting;
           },
           "How the sun's shadow is drawn: map (a shadow map), round (soft discs under vehicles and "
           "props, cheap on a software rasteriser) or auto (default: round on a software rasteriser, "
           "else map)")
        ->type_name("auto|map|round");
    addReplayOptions(cli, o);
    cli.set_version_flag("--version", std::string("truckgame ") + gameVersion(),
                         "Print the version and exit");
    // "--name=" gives the option an empty value. Left to itself the parser would take the next
    // argument as the value instead ("--data-dir= --headless" keeping the stores in a folder
    // named "--headless"), so it is handed over as an explicit empty argument.
    std::vector<std::string> args(argv, argv + argc);
    // Starts at 1 to leave the program name alone. Only an argument whose first equals sign is its
    // last character is split: "--data-dir=" becomes "--data-dir" and "", while "--json=a=" stays
    // whole because its first equals sign comes earlier.
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i].starts_with("--") && args[i].size() > 3 && args[i].back() == '=' &&
            args[i].find('=') == args[i].size() - 1) {
            args[i].pop_back();
            // Inserting may move the strings, so pointers into `args` are taken only after this
            // loop. The step below then passes over the new empty argument.
            args.insert(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
            ++i;
        }
    // These point into `args`, which must stay alive and unchanged until parse returns.
    std::vector<char*> pointers;
    pointers.reserve(args.size());
    for (std::string& a : args) pointers.push_back(a.data());
    try {
        cli.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too. exit prints their text or the
        // error and gives 0 for them; any other code becomes 2.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Done after the parse, since only then is it known whether --scene was given.
    if (o.benchmark && o.scene.empty()) o.scene = "GamePlay";
    return -1;
}

}  // namespace app

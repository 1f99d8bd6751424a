#pragma once
// Command-line options of the game executable.

#include "engine/render/round_shadows.h"

#include <optional>
#include <string>

namespace app {

struct RunOptions {
    bool headless = false;
    std::string scene;  ///< start scene (build-list name or file path); empty: index 0
    /// Hand-over values set before the first scene loads. Unset ones are 1 when the run starts
    /// from a chosen scene (so a level opens directly) and stay at their process-start 0 when it
    /// starts from the start-up scene, where the front end chooses them.
    std::optional<int> mode;
    std::optional<int> level;
    std::optional<int> truck;
    std::string
        dataDir;  ///< preferences and analytics store; unset: the user's data dir (given empty: refused)
    bool fresh = false;    ///< start with an empty store (the old one is kept aside)
    std::string scenario;  ///< automation script to run
    long frames = -1;      ///< frames to run headless; -1: until the game quits (or the demo length)
    int fps = 60;          ///< fixed frame rate of headless runs
    std::string ads;       ///< "auto": full-screen ads close after one second
    /// Network reachability the run starts with: "none", "carrier" or "lan"; empty: the
    /// environment value TRUCK_NETWORK, else reachable via a local area network.
    std::string network;
    bool events = false;     ///< list the analytics events stored in the data dir, then exit
    bool demo = false;       ///< play the headless demo drive (level 1 of mode 1, built-in driver)
    std::string screenshot;  ///< PNG of the last frame (windowed)
    std::string content;     ///< content folder; empty: the built-in one
    bool verbose = false;    ///< the whole debug log on the console, not only warnings and errors
    /// --benchmark: drive the level (--mode, --level) for `benchmarkSeconds` of game time and
    /// report frame times; its start scene is "GamePlay" unless --scene is given.
    bool benchmark = false;
    double benchmarkSeconds = 20.0;
    std::string json;  ///< --json: the benchmark's figures as JSON
    /// --render-scale: share of the window's width and height the 3D scene is drawn at,
    /// 0.35 to 1; 0 ("auto"): lowered while frames take too long.
    float renderScale = 0.0f;
    /// --shadows: the sun's shadow as a shadow map, round shadows under vehicles and props,
    /// or (auto) round shadows on a software rasteriser and the map elsewhere; unset: the
    /// window settings' choice.
    std::optional<eng::ShadowSetting> shadows;
    /// --replay: play this recorded level attempt back and check its state digests.
    std::string replay;
    /// --record: write the run's level attempt to this file (scenarios and benchmarks too),
    /// instead of to the data folder's replays.
    std::string record;
    /// --replay-view: the view a replay in the window starts in: player, chase or side.
    std::string replayView = "player";
};

/// The game's version, from the build's project version.
const char* gameVersion();

/// Parses argv. Returns -1 to go on, or an exit code (0 after --help, 2 on bad input).
int parseOptions(int argc, char** argv, RunOptions& options);

}  // namespace app

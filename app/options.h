#pragma once
// Command-line options of the game executable.

#include <string>

namespace app {

struct RunOptions {
    bool headless = false;
    std::string scene;          ///< start scene (build-list name or file path); empty: index 0
    int mode = 1;               ///< hand-over values set before the first scene loads
    int level = 1;
    int truck = 1;
    std::string dataDir;        ///< preferences and analytics store; empty: the user's data dir
    bool fresh = false;         ///< start with an empty store (the old one is kept aside)
    std::string scenario;       ///< automation script to run
    long frames = -1;           ///< frames to run headless; -1: until the game quits (or the demo length)
    int fps = 60;               ///< fixed frame rate of headless runs
    std::string ads;            ///< "auto": full-screen ads close after one second
    std::string screenshot;     ///< PNG of the last frame (windowed)
    std::string content;        ///< content folder; empty: the built-in one
};

/// Parses argv. Returns -1 to go on, or an exit code (0 after --help, 2 on bad input).
int parseOptions(int argc, char** argv, RunOptions& options);

}  // namespace app

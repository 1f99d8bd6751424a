// The desktop window end to end under a virtual X display: the console of a start without
// sound, and full screen and the window's size kept from one run to the next. Skipped
// where xvfb-run is not installed.

#include "support/run_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::runWindowed;

/// Width and height of a PNG, from its header.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                                (std::uint32_t{header[at + 2]} << 8) | header[at + 3]);
    };
    return {be32(16), be32(20)};
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    std::string dataDir() const { return " --data-dir " + dir.string(); }

    testsupport::TempDir dir{"window"};
};

// A machine without sound: the ALSA back end finds no card to open, or the sound driver
// asked for is not there at all. The console says once that the sound is off; the sound
// library's own complaints are in the log file only.
TEST_F(WindowTest, AStartWithoutSoundSaysSoOnceAndNothingMore) {
    const char* machines[] = {
        "env SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card AUDIODEV=no-such-device ",
        "env SDL_AUDIODRIVER=no-such-driver ",
    };
    for (const char* environment : machines) {
        SCOPED_TRACE(environment);
        const auto r = runWindowed("--frames 5" + dataDir(), "1280x720x24", environment);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output, "Sound is off: no audio output could be opened\n");
    }
}

// The renderer says what it found while the window opens, before the run has set up its log:
// the line still reaches the log file in the data folder, and the console with --verbose.
TEST_F(WindowTest, WhatTheRendererSaysWhileOpeningReachesTheRunsLog) {
    const auto r =
        runWindowed("--frames 3 --verbose" + dataDir(), "1280x720x24", "env SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Renderer: "), std::string::npos) << r.output;
    std::ifstream file(dir / "truckgame.log");
    ASSERT_TRUE(file) << "no log file";
    int rendererLines = 0;
    for (std::string line; std::getline(file, line);)
        if (line.rfind("Renderer: ", 0) == 0 && line.find(" shadows on '") != std::string::npos)
            ++rendererLines;
    EXPECT_EQ(rendererLines, 1);
}

TEST_F(WindowTest, FullScreenAndTheWindowSizeAreKeptForTheNextRun) {
    const fs::path settings = dir / "window.json";
    const fs::path shot = dir / "shot.png";
    // Full screen covers the display; the window's own size is kept for when it comes back.
    std::ofstream(settings) << R"({"width": 1000, "height": 640, "fullScreen": true})";
    auto r = runWindowed("--frames 3 --screenshot " + shot.string() + dataDir(), "1600x900x24",
                         "env SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(pngSize(shot), std::make_pair(1600, 900));
    std::string kept;
    std::getline(std::ifstream(settings), kept, '\0');
    EXPECT_NE(kept.find("\"fullScreen\": true"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\"width\": 1000"), std::string::npos) << kept;

    std::ofstream(settings) << R"({"width": 1000, "height": 640, "fullScreen": false})";
    r = runWindowed("--frames 3 --screenshot " + shot.string() + dataDir(), "1600x900x24",
                    "env SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(pngSize(shot), std::make_pair(1000, 640));
}

// A player resizes the window in any direction at any moment, and turns full screen on and
// off, on the menus, the Controls page, under an interstitial and its loading panel, on the
// loading screen and in a level: the game keeps running, with the UI's fonts built again
// for each size, and draws its frames at the size it was given.
TEST_F(WindowTest, ResizingAndFullScreenAtAnyMomentKeepTheGameRunning) {
    const fs::path script = dir / "resize.txt";
    const fs::path shot = dir / "resized.png";
    std::ofstream(script)
        << "window 800 600\nframes 3\nwindow 700 500\nframes 3\n"
           "press MainMenu.MainMenuSelection setting\n"
           "window 1920 1080\nwindow 1600 900\nframes 2\n"
           "press ControlsPage.Open\nwindow 1400 800\nwindow 1000 600\n"
           "window 640 360\nwindow 1280 720\nfullscreen on\nframes 2\n"
           "fullscreen off\nwindow 700 500\nfullscreen on\nfullscreen off\n"
           "press ControlsPage.Close\npress MainMenu.MainMenuSelection backfromsetting\n"
           "press MainMenu.MainMenuSelection play\npress MainMenu.truckSelection select\n"
           "press MainMenu.Modeselection Outdoor\nwindow 900 700\nwait 1.2\n"
           "window 1920 1080\nwindow 700 500\nfullscreen on\nad close\nfullscreen off\n"
           "press MainMenu.LevelsSelection Level1\nwindow 1280 720\nwait 0.5\nwindow 800 600\n"
           "load GamePlay\nframes 5\nwindow 1600 900\nwindow 800 600\nframes 2\n"
           "window 1000 600\nscreenshot "
        << shot.string() << "\n";
    const auto r = runWindowed("--fresh --network lan --scenario " + script.string() + dataDir(),
                               "1920x1080x24", "env SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
    EXPECT_EQ(pngSize(shot), std::make_pair(1000, 600));
}

// A screenshot that cannot be written fails its line with why, and the run with it: a full
// device and a folder that is not there.
TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsItsLine) {
    const struct {
        std::string file;
        std::string why;
    } cases[] = {
        {"/dev/full", "cannot write '/dev/full': No space left on device"},
        {(dir / "no-such-folder" / "shot.png").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path script = dir / "shot.txt";
        std::ofstream(script) << "frames 2\nscreenshot " << c.file << "\n";
        const auto r = runWindowed("--fresh --scenario " + script.string() + dataDir(), "1280x720x24",
                                   "env SDL_AUDIODRIVER=dummy ");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(":2: screenshot " + c.file + ": "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("scenario passed"), std::string::npos) << r.output;
    }
}

}  // namespace

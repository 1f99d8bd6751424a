// The windowed game end to end under a virtual X display: `--screenshot` writes the frame
// as a PNG of the window's size. Skipped where xvfb-run is not installed.

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::error_code ec;
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && fs::exists(fs::path(dir) / program, ec)) return true;
    return false;
}

struct RunResult {
    int code = -1;
    std::string output;
};

constexpr const char* kExitMarker = "[truckgame exit ";

/// Runs the game once in a 1280x720x24 virtual display with `args` (test-controlled).
/// The game's own exit status is echoed from inside the display wrapper: xvfb-run can fail
/// while tidying its temporary folder after the game has ended, and that must not be read
/// as the game's result.
RunResult runWindowedOnce(const std::string& args) {
    // The dummy audio driver keeps a machine without a sound card quiet.
    // Tests run in parallel: each starts its search for a free display number elsewhere.
    const std::string server = std::to_string(100 + getpid() % 800);
    // In sanitizer builds the X, D-Bus and Mesa libraries leave allocations behind at exit,
    // some in modules already unloaded (so no suppression can name them). Leak checks of our
    // own window code run in-process in this test binary; the child checks everything else.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
    const std::string game = "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions + "' " +
                             std::string(TRUCK_APP_BINARY) + " " + args;
    const std::string cmd = "xvfb-run -a -n " + server + " -s \"-screen 0 1280x720x24\" sh -c \"" + game +
                            " 2>&1; echo '" + kExitMarker + "'\\$?']'\" 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    pclose(p);
    const size_t at = r.output.rfind(kExitMarker);
    if (at != std::string::npos) r.code = std::atoi(r.output.c_str() + at + std::strlen(kExitMarker));
    return r;
}

/// As runWindowedOnce, trying again when the virtual display itself did not come up
/// (no exit marker: the game never ran).
RunResult runWindowed(const std::string& args) {
    RunResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = runWindowedOnce(args);
        if (r.output.find(kExitMarker) != std::string::npos) break;
    }
    return r;
}

class WindowedScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    }
    std::string base() const { return "--data-dir " + (dir / "data").string(); }

    testsupport::TempDir dir{"window"};
};

TEST_F(WindowedScreenshot, MainMenuFrameIsWrittenAsAPictureOfTheWindow) {
    const fs::path png = dir / "out.png";
    const RunResult r = runWindowed(base() + " --scene MainMenu --frames 5 --screenshot " + png.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Screenshot written: " + png.string()), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("headless"), std::string::npos) << "fell back instead of opening a window:\n"
                                                            << r.output;
    ASSERT_TRUE(fs::exists(png)) << r.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    std::set<unsigned> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(3) * i;
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
    // Sky, ground, lit faces and anti-aliased UI text: far more than one colour.
    EXPECT_GT(colours.size(), 16u);
    // The top left corner is sky: blue over red, so the rows are not upside down.
    EXPECT_GT(pixels[2], pixels[0]);
    stbi_image_free(pixels);
}

TEST_F(WindowedScreenshot, AClickOnTheInterstitialsCloseButtonClosesIt) {
    const fs::path script = fs::path(TRUCK_TEST_FIXTURES) / "ads" / "scenarios" / "window_close_click.txt";
    const RunResult r = runWindowed(base() + " --fresh --scenario " + script.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("scenario passed"), std::string::npos) << r.output;
}

// The start-up scene hands over to the menu in its first frame: the first picture the window
// shows is the menu, not the sky of a scene with nothing in it.
TEST_F(WindowedScreenshot, TheFirstPictureOfAStartIsTheMenu) {
    const fs::path png = dir / "first.png";
    const RunResult r = runWindowed(base() + " --frames 1 --screenshot " + png.string());
    ASSERT_EQ(r.code, 0) << r.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << r.output;
    std::set<unsigned> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(3) * i;
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 16u) << "the first picture is one plain colour";
}

TEST_F(WindowedScreenshot, AScriptsScreenshotCommandWritesTheCurrentFrame) {
    const fs::path png = dir / "paused.png";
    const fs::path script = dir / "pause.txt";
    std::ofstream(script) << "load MainMenu\nframes 2\npress MainMenu.MainMenuSelection setting\nframes 1\n"
                          << "screenshot " << png.string() << "\n";
    const RunResult r = runWindowed(base() + " --scenario " + script.string());
    ASSERT_EQ(r.code, 0) << r.output;
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(png.string().c_str(), &width, &height, &channels)) << r.output;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

TEST_F(WindowedScreenshot, AFileThatCannotBeWrittenFailsTheRun) {
    const fs::path png = dir / "missing" / "folder" / "out.png";
    const RunResult r = runWindowed(base() + " --scene MainMenu --frames 2 --screenshot " + png.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write '" + png.string() + "'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture loadPicture(const fs::path& png) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(pixels);
    return p;
}

/// Mean difference per colour channel (0 to 255) of the two pictures over one quarter
/// (0 top left, 1 top right, 2 bottom left, 3 bottom right), compared as means of 8x8 pixel
/// blocks: a scene drawn at half scale loses the fine grain of its painted surfaces, which is
/// the softness expected, while a picture that is shifted, cropped or not stretched over the
/// window still differs block by block.
double quarterDifference(const Picture& a, const Picture& b, int quarter) {
    constexpr int kBlock = 8;
    const int x0 = quarter % 2 * a.width / 2, y0 = quarter / 2 * a.height / 2;
    const auto at = [&](const Picture& p, int x, int y, int c) {
        return int(
            p.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3 +
                  static_cast<size_t>(c)]);
    };
    double sum = 0;
    long n = 0;
    for (int by = y0; by + kBlock <= y0 + a.height / 2; by += kBlock)
        for (int bx = x0; bx + kBlock <= x0 + a.width / 2; bx += kBlock)
            for (int c = 0; c < 3; ++c, ++n) {
                long da = 0, db = 0;
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        da += at(a, x, y, c);
                        db += at(b, x, y, c);
                    }
                sum += std::abs(static_cast<double>(da - db)) / (kBlock * kBlock);
            }
    return n ? sum / static_cast<double>(n) : 255.0;
}

}  // namespace

TEST_F(WindowedScreenshot, ASceneDrawnAtHalfScaleFillsTheWindowAndLooksLikeTheFullOne) {
    Picture pictures[2];
    const char* scales[] = {"1", "0.5"};
    for (int i = 0; i < 2; ++i) {
        const fs::path png = dir / (std::string("scale-") + scales[i] + ".png");
        const RunResult r =
            runWindowed(base() + " --scene GamePlay --mode 1 --level 3 --frames 5 --render-scale " +
                        scales[i] + " --screenshot " + png.string());
        ASSERT_EQ(r.code, 0) << r.output;
        pictures[i] = loadPicture(png);
        ASSERT_EQ(pictures[i].width, 1280) << scales[i];
        ASSERT_EQ(pictures[i].height, 720) << scales[i];
    }
    // Stretched over the whole window: each quarter shows the same scene, only softer.
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_LT(quarterDifference(pictures[0], pictures[1], quarter), 10.0) << "quarter " << quarter;
}

namespace {

/// Pixels of the picture's left or right half whose every channel is at least `floor`.
int brightPixels(const Picture& p, bool leftHalf, int floor) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = leftHalf ? 0 : p.width / 2; x < (leftHalf ? p.width / 2 : p.width); ++x) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3;
            if (p.rgb[at] >= floor && p.rgb[at + 1] >= floor && p.rgb[at + 2] >= floor) ++n;
        }
    return n;
}

}  // namespace

// Two trucks at night with no light but a faint ambient: the one whose lamps are lit shows its
// head lamps near white, brighter than any shading of their colour allows in that dark; the
// one whose lamps are off shows nothing as bright. The content folder is the game's models
// with a scene of its own.
TEST_F(WindowedScreenshot, LitLampsGlowInTheDarkAndSwitchedOffOnesDoNot) {
    const fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    fs::create_directory_symlink(fs::path(TRUCK_CONTENT_DIR) / "models", content / "models");
    // The camera looks back along -z, so the truck at +x stands in the picture's left half.
    std::ofstream(content / "scenes" / "night.json") << R"({
  "settings": {"ambient": [0.02, 0.02, 0.03, 1.0]},
  "objects": [
    {"name": "Camera", "position": [0, 2.2, 14], "rotation": [8, 180, 0],
     "components": [{"type": "Camera", "fieldOfView": 40}]},
    {"name": "LampsOn", "position": [2.2, 0, 0],
     "components": [{"type": "MeshRenderer", "model": "models/truck_1.glb"}]},
    {"name": "LampsOff", "position": [-2.2, 0, 0],
     "components": [{"type": "MeshRenderer", "model": "models/truck_1.glb", "lampsLit": false}]}
  ]
})";
    const fs::path png = dir / "night.png";
    const RunResult r =
        runWindowed(base() + " --content " + content.string() +
                    " --scene scenes/night.json --frames 3 --render-scale 1 --screenshot " + png.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const Picture picture = loadPicture(png);
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(brightPixels(picture, true, 200), 200) << "the lit head lamps";
    EXPECT_EQ(brightPixels(picture, false, 200), 0) << "the lamps switched off";
}

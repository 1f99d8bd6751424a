#include "app/desktop/window_loop.h"

#include "app/automation/benchmark_run.h"
#include "app/automation/scenario.h"
#include "app/desktop/ad_overlay_view.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/play_loop.h"
#include "engine/audio/audio.h"
#include "engine/backends/backends.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_scale.h"
#include "engine/ui/ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

namespace app {

using namespace eng;

namespace {

/// The render phase of each engine step draws the window. For a script it also keeps the
/// window answering (its events are not the player's input there) and shows the frame.
class WindowRenderSystem final : public EngineSystem {
public:
    enum class Mode { Draw, DrawAndShow };
    WindowRenderSystem(GameWindow& window, const Engine& engine, Mode mode)
        : window_(window), engine_(engine), mode_(mode) {}
    void render() override {
        if (mode_ == Mode::DrawAndShow) window_.pollEvents(nullptr);
        // The ad networks' screens go over the game's UI.
        window_.setOverlay(adOverlayOf(engine_));
        window_.drawFrame(engine_);
        if (mode_ == Mode::DrawAndShow) {
            window_.present();
            // A script's clicks (its `click` command) on an ad's close or skip button.
            ads::applyAdOverlayClicks(engine_, window_.takeOverlayClicks());
        }
    }

private:
    GameWindow& window_;
    const Engine& engine_;
    Mode mode_;
};

/// The window's settings file of this run, in its data folder.
std::filesystem::path settingsFile(const RunOptions& options, const EngineDef& game) {
    return desktopSettingsFile(options.dataDir.empty() ? PreferencesStore::defaultDataDir(game.dataFolderName)
                                                       : std::filesystem::path(options.dataDir));
}

using Clock = std::chrono::steady_clock;

}  // namespace

Result<std::unique_ptr<GameWindow>> openGameWindow(const EngineDef& game, const RunOptions& options) {
    WindowDef def;
    def.title = game.windowTitle;
    def.renderScale = options.renderScale;
    // A benchmark measures the game's frames, not the display's refresh, and always at the
    // default size; a player's window comes back as it was left.
    if (options.benchmark) {
        def.vsync = false;
    } else if (options.scenario.empty()) {
        const DesktopSettings settings = loadDesktopSettings(settingsFile(options, game));
        def.width = settings.width;
        def.height = settings.height;
        def.fullScreen = settings.fullScreen;
    }
    return GameWindow::open(def);
}

int runWindowed(GameApp& game, GameWindow& window, const RunOptions& options) {
    Engine& engine = game.engine();
    engine.setMaxFrameSeconds(Engine::kWindowedMaxFrameSeconds);
    Application::setUrlOpener(Application::desktopUrlOpener());
    Audio::setBackend(makeMixerAudioBackend());
    engine.addSystem(std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::Draw));
    auto* input = engine.system<InputSystem>();
    const std::filesystem::path settingsPath = settingsFile(options, engine.def());
    DesktopSettings settings = loadDesktopSettings(settingsPath);
    PlayLoop loop(engine, settings.pauseInBackground, settings.hideTouchControls);

    int code = 0;
    auto writeScreenshot = [&] {
        if (const Status written = window.writeScreenshot(options.screenshot); !written) {
            std::cerr << "truckgame: " << written.error() << '\n';
            code = 1;
        } else {
            std::cout << "Screenshot written: " << options.screenshot << '\n';
        }
    };

    bool adCovered = false;
    // The frames of the run so far: those shown, and those the window spent suspended.
    long frames = 0;
    // The start-up scene hands over to the front end in its first frame and has nothing to
    // draw: the window's first picture is the scene it loads, not an empty sky. Up to this
    // many hand-overs are stepped before the first frame is shown; they are no frames of the run.
    constexpr int kStartHandOvers = 4;
    int handOvers = 0;
    while (options.frames < 0 || frames < options.frames) {
        // A full-screen ad covers the game: the keys go nowhere and any held key is let go.
        const bool adCovers = ads::adCoversGame(engine);
        if (adCovers && !adCovered && input) input->queueReleaseAll();
        adCovered = adCovers;
        const WindowEvents events = window.pollEvents(adCovers ? nullptr : input);
        if (events.closeRequested) break;
        if (events.fullScreenKey && !window.setFullScreen(!window.fullScreen()))
            logWarning("Full screen is not available on this display");

        const Clock::time_point now = Clock::now();
        if (!loop.frame(now, window.inBackground())) {
            // Suspended: nothing to draw or step; wait for the window to come back.
            window.showPresented();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++frames;
            continue;
        }
        const bool firstFrame = frames == 0;
        if (firstFrame && game.reportStartFailure()) {
            code = 1;
            break;
        }
        if (firstFrame && engine.loadPending() && handOvers < kStartHandOvers) {
            ++handOvers;
            continue;
        }

        const bool lastFrame = options.frames >= 0 && frames + 1 == options.frames;
        const bool firstOfOpenRun = options.frames < 0 && firstFrame;
        if (!options.screenshot.empty() && (lastFrame || firstOfOpenRun || events.screenshotKey))
            writeScreenshot();
        window.present();
        ++frames;

        // Between frames: the player's clicks and slides, then keys standing for controls.
        ads::applyAdOverlayClicks(engine, window.takeOverlayClicks());
        window.deliverUiEvents();
        if (!adCovers) loop.betweenFrames();
        if (engine.quitRequested()) break;

        // A frame rate cap waits here: the frame presented is shown before, not after it.
        if (int fps = engine.targetFrameRate(); fps > 0) {
            window.showPresented();
            std::this_thread::sleep_until(now + std::chrono::microseconds(1'000'000 / fps));
        }
    }
    Audio::setBackend(nullptr);

    // The window comes back as it was left: full screen or not, and its size.
    settings.fullScreen = window.fullScreen();
    const glm::ivec2 size = window.windowedSize();
    settings.width = std::max(size.x, DesktopSettings::kMinWidth);
    settings.height = std::max(size.y, DesktopSettings::kMinHeight);
    if (const Status saved = saveDesktopSettings(settingsPath, settings); !saved)
        logWarning("Window settings not kept: {}", saved.error());
    return code;
}

int runWindowedBenchmark(GameApp& game, GameWindow& window, const RunOptions& options) {
    Engine& engine = game.engine();
    engine.addSystem(std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::Draw));
    const glm::ivec2 size = window.size();
    BenchmarkFrameHooks hooks;
    hooks.where = fmt::format("window {}x{}", size.x, size.y);
    hooks.beforeStep = [&] { return !window.pollEvents(nullptr).closeRequested; };
    hooks.afterStep = [&] { window.present(); };
    hooks.lastDraws = [&] {
        const DrawStats d = window.lastDrawStats();
        return DrawCounts{d.drawCalls, d.triangles, d.renderScale};
    };
    hooks.settle = [&] {
        // An automatic scale takes a few of its decision windows to find its level.
        if (options.renderScale != 0.0f) return;
        for (int i = 0; i < 8 * RenderScaleControl::kWindowFrames; ++i) {
            window.drawFrame(engine);
            window.present();
        }
    };
    return runBenchmark(game, options, hooks);
}

int runWindowedScenario(GameApp& game, GameWindow& window, const RunOptions& options) {
    Engine& engine = game.engine();
    engine.addSystem(
        std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::DrawAndShow));
    ScenarioHooks hooks = game.scenarioHooks();
    hooks.click = [&](float x, float y) -> Status {
        // Only the script's own click reaches the game's UI: whatever the window saw before
        // it (a pointer over the visible window) is not the script's input.
        window.discardUiEvents();
        window.clickAt({x, y});
        // The pointer arrives, presses and lets go over the next frames, as a player's would;
        // between frames the UI's buttons and sliders get the click, as in the player's loop
        // (a full-screen ad over the UI takes it instead, and its own buttons are handled in
        // the render phase).
        for (int i = 0; i < 3; ++i) {
            engine.step(game.frameSeconds());
            window.deliverUiEvents();
        }
        return ok();
    };
    // The window changes size as a player's would, and the game draws and steps on at once:
    // a frame at the new size is drawn before the next line.
    hooks.resize = [&](int width, int height) -> Status {
        if (width < 1 || height < 1) return fail(fmt::format("no window of {}x{}", width, height));
        window.setWindowSize({width, height});
        engine.step(game.frameSeconds());
        return ok();
    };
    hooks.fullScreen = [&](bool on) -> Status {
        if (!window.setFullScreen(on)) return fail("full screen is not available on this display");
        engine.step(game.frameSeconds());
        return ok();
    };
    hooks.screenshot = [&](const std::string& file) -> Status {
        // Between frames the last one is already shown: draw the current state again.
        window.setOverlay(adOverlayOf(engine));
        window.drawFrame(engine);
        Status written = window.writeScreenshot(file);
        window.present();
        return written;
    };
    ScenarioRunner runner(engine, game.frameSeconds(), std::move(hooks));
    // The first frame loads the start scene, as in a headless run.
    runner.frame();
    if (game.reportStartFailure()) return 1;
    const Status r = runner.runFile(options.scenario);
    if (!r) {
        std::cerr << r.error() << '\n';
        return 1;
    }
    std::cout << "scenario passed: " << options.scenario << '\n';
    return 0;
}

}  // namespace app

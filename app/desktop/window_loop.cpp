#include "app/desktop/window_loop.h"

#include "app/automation/benchmark_run.h"
#include "app/automation/driving_commands.h"
#include "app/automation/replay_playback.h"
#include "app/automation/replay_recorder.h"
#include "app/automation/scenario.h"
#include "app/desktop/ad_overlay_view.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/play_loop.h"
#include "app/desktop/replay_views.h"
#include "engine/audio/audio.h"
#include "engine/backends/backends.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_scale.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui.h"
#include "game/level/replay_request.h"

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

/// How watching a replay ended.
enum class Watched { ToEnd, Back, Closed };

/// Shows `playback`'s frames in `window` at the pace they were recorded, each drawn by the
/// engine's render phase, from the view the onlooker picks (1, 2, 3 or C); Escape or
/// Backspace goes back. The onlooker's keys and clicks never reach the level.
/// At most `frames` frames are shown when it is 0 or more, the last of them written to
/// `screenshot` when that is given.
Watched watchReplay(GameWindow& window, ReplayPlayback& playback, ReplayView view = ReplayView::Player,
                    long frames = -1, const std::string& screenshot = {}) {
    Engine& engine = playback.engine();
    InputSystem onlooker;
    Notices::post("Replay: 1 player's camera, 2 chase view, 3 side view, C the next one; Esc goes back");
    Clock::time_point due = Clock::now();
    Watched how = Watched::ToEnd;
    for (long shown = 0; !playback.finished(); ++shown) {
        if (frames >= 0 && shown == frames) {
            how = Watched::Back;
            break;
        }
        const WindowEvents events = window.pollEvents(&onlooker);
        onlooker.beginFrame();
        if (events.closeRequested) {
            how = Watched::Closed;
            break;
        }
        if (onlooker.keyDown(KeyCode::Escape) || onlooker.keyDown(KeyCode::Backspace)) {
            how = Watched::Back;
            break;
        }
        const ReplayView before = view;
        if (onlooker.keyDown(KeyCode::C)) view = nextReplayView(view);
        for (int key : {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3})
            if (onlooker.keyDown(key)) view = *replayViewOfKey(key);
        if (view != before) Notices::post(fmt::format("Replay: {}", replayViewName(view)));

        // Frames come at the pace they were recorded; a late one does not make the next hurry.
        due += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(playback.nextFrameSeconds()));
        const Clock::time_point now = Clock::now();
        if (due > now) {
            window.showPresented();
            std::this_thread::sleep_until(due);
        } else if (now - due > std::chrono::milliseconds(250)) {
            due = now;
        }
        const GameObject* truck = findPlayerTruck(engine);
        RenderSettings::setViewOverride(truck ? replayViewPose(view, *truck) : std::nullopt);
        playback.playFrame();
        const bool last = (frames >= 0 && shown + 1 == frames) || playback.finished();
        if (!screenshot.empty() && (last || events.screenshotKey)) {
            if (const Status written = window.writeScreenshot(screenshot); !written)
                logWarning("{}", written.error());
            else
                std::cout << "Screenshot written: " << screenshot << '\n';
        }
        window.present();
        window.discardUiEvents();
        (void)window.takeOverlayClicks();
    }
    RenderSettings::setViewOverride(std::nullopt);
    return how;
}

/// The panels' "Replay": the attempt just played, from its start, in this run; going back
/// (or its end) leaves the level at the panel it was on. False when the window was closed.
bool playAttemptAgain(GameApp& game, GameWindow& window) {
    ReplayRecorder* recorder = game.recorder();
    if (!recorder) return true;
    recorder->finish();
    if (recorder->lastFile().empty()) {
        logWarning("Replay: no attempt was recorded");
        return true;
    }
    auto playback = ReplayPlayback::inRun(game, recorder->lastFile());
    if (!playback) {
        logWarning("Replay: {}", playback.error());
        Notices::post("This attempt cannot be replayed.");
        return true;
    }
    if (watchReplay(window, **playback) == Watched::Closed) return false;
    // Back to the panel: the rest of the attempt, played without showing it. A press of
    // "Replay" inside the attempt played is the recording's, not a new request.
    (*playback)->playToEnd();
    (void)ReplayRequest::takeRequest();
    log("{}", (*playback)->summary());
    return true;
}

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
        def.shadows = settings.shadows;
    }
    if (options.shadows) def.shadows = *options.shadows;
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
        const std::vector<int> overlayClicks = window.takeOverlayClicks();
        for (int id : overlayClicks) game.noteReplay({ReplayAction::Kind::AdClick, {}, 0.0f, id});
        ads::applyAdOverlayClicks(engine, overlayClicks);
        window.deliverUiEvents();
        if (!adCovers) loop.betweenFrames();
        if (ReplayRequest::takeRequest()) {
            if (!playAttemptAgain(game, window)) break;
            loop.restartClock();
        }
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

int runWindowedReplay(GameWindow& window, const RunOptions& options, const EngineDef& game,
                      HeldLogSink& earlier) {
    auto playback = ReplayPlayback::open(options, game);
    earlier.handOn();
    if (!playback) {
        std::cerr << "truckgame: " << playback.error() << '\n';
        return 1;
    }
    Engine& engine = (*playback)->engine();
    engine.addSystem(std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::Draw));
    // Going back ends the watching, not the check: the rest plays unseen.
    const ReplayView view = options.replayView == "chase"  ? ReplayView::Chase
                            : options.replayView == "side" ? ReplayView::Side
                                                           : ReplayView::Player;
    if (watchReplay(window, **playback, view, options.frames, options.screenshot) == Watched::Back)
        (*playback)->playToEnd();
    std::cout << (*playback)->summary() << std::endl;
    return (*playback)->exitCode();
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
        // A click on a panel's "Replay" plays the attempt again here, as in the player's loop.
        if (ReplayRequest::takeRequest() && !playAttemptAgain(game, window))
            return fail("the window was closed during the replay");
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

#include "app/window_loop.h"

#include "app/ad_overlay.h"
#include "app/scenario.h"
#include "engine/audio/audio.h"
#include "engine/backends/backends.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

#include <chrono>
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
        if (mode_ == Mode::DrawAndShow) (void)window_.pollEvents(nullptr);
        // The ad networks' screens go over the game's UI.
        window_.setOverlay(adOverlayOf(engine_));
        window_.drawFrame(engine_);
        if (mode_ == Mode::DrawAndShow) {
            window_.present();
            // A script's clicks (its `click` command) on an ad's close or skip button.
            (void)applyAdOverlayClicks(engine_, window_.takeOverlayClicks());
        }
    }

private:
    GameWindow& window_;
    const Engine& engine_;
    Mode mode_;
};

/// Keys that press an on-screen control, as a tap on it would.
struct KeyShortcut {
    int key;
    const char* component;
    const char* operation;
};
constexpr KeyShortcut kKeyShortcuts[] = {
    {KeyCode::H, "GamePlay", "HornPlay"},
};

void pressShortcuts(const Engine& engine) {
    for (const KeyShortcut& s : kKeyShortcuts)
        // No such control on screen (another scene, a paused level): the key does nothing.
        if (Input::getKeyDown(s.key)) (void)pressBoundButton(engine, s.component, s.operation);
}

using Clock = std::chrono::steady_clock;

}  // namespace

std::unique_ptr<GameWindow> openGameWindow(const std::string& title, std::string& error) {
    WindowDef def;
    def.title = title;
    return GameWindow::open(def, error);
}

int runWindowed(GameApp& game, GameWindow& window, const RunOptions& options) {
    Engine& engine = game.engine();
    engine.setMaxFrameSeconds(Engine::kWindowedMaxFrameSeconds);
    Application::setUrlOpener(Application::desktopUrlOpener());
    Audio::setBackend(makeMixerAudioBackend());
    engine.addSystem(std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::Draw));
    auto* input = engine.system<InputSystem>();

    int code = 0;
    auto writeScreenshot = [&] {
        if (std::string error = window.writeScreenshot(options.screenshot); !error.empty()) {
            std::cerr << "truckgame: " << error << '\n';
            code = 1;
        } else {
            std::cout << "Screenshot written: " << options.screenshot << '\n';
        }
    };

    // The first frame counts one display refresh; later ones the real time since the last.
    Clock::time_point last = Clock::now() - std::chrono::microseconds(16'667);
    bool adCovered = false;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // A full-screen ad covers the game: the keys go nowhere and any held key is let go.
        const bool adCovers = adCoversGame(engine);
        if (adCovers && !adCovered && input) input->queueReleaseAll();
        adCovered = adCovers;
        const WindowEvents events = window.pollEvents(adCovers ? nullptr : input);
        if (events.closeRequested) break;

        const Clock::time_point now = Clock::now();
        engine.step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (frame == 0 && game.reportStartFailure()) {
            code = 1;
            break;
        }

        const bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        const bool firstOfOpenRun = options.frames < 0 && frame == 0;
        if (!options.screenshot.empty() && (lastFrame || firstOfOpenRun || events.screenshotKey)) writeScreenshot();
        window.present();

        // Between frames: the player's clicks and slides, then keys standing for controls.
        (void)applyAdOverlayClicks(engine, window.takeOverlayClicks());
        window.deliverUiEvents();
        if (!adCovers) pressShortcuts(engine);
        if (engine.quitRequested()) break;

        if (int fps = engine.targetFrameRate(); fps > 0)
            std::this_thread::sleep_until(now + std::chrono::microseconds(1'000'000 / fps));
    }
    Audio::setBackend(nullptr);
    return code;
}

int runWindowedScenario(GameApp& game, GameWindow& window, const RunOptions& options) {
    Engine& engine = game.engine();
    engine.addSystem(std::make_shared<WindowRenderSystem>(window, engine, WindowRenderSystem::Mode::DrawAndShow));
    ScenarioHooks hooks = game.scenarioHooks();
    hooks.click = [&](float x, float y) {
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
            (void)window.deliverUiEvents();
        }
        return std::string();
    };
    hooks.screenshot = [&](const std::string& file) {
        // Between frames the last one is already shown: draw the current state again.
        window.setOverlay(adOverlayOf(engine));
        window.drawFrame(engine);
        std::string error = window.writeScreenshot(file);
        window.present();
        return error;
    };
    ScenarioRunner runner(engine, game.frameSeconds(), std::move(hooks));
    // The first frame loads the start scene, as in a headless run.
    runner.frame();
    if (game.reportStartFailure()) return 1;
    const ScenarioResult r = runner.runFile(options.scenario);
    if (!r.ok) {
        std::cerr << r.message << '\n';
        return 1;
    }
    std::cout << "scenario passed: " << options.scenario << '\n';
    return 0;
}

}  // namespace app

#include "app/cli/game_app.h"

#include "app/automation/scenario_hooks.h"
#include "app/automation/state_dump.h"
#include "app/cli/network_setting.h"
#include "engine/core/application.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/notices.h"
#include "game/frontend/controls_page_installer.h"
#include "game/level/game_play.h"
#include "game/level/timer_test.h"
#include "game/state/controls_store.h"
#include "game/state/hand_over.h"
#include "platform/ads/ad_network_simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace app {

using namespace eng;

namespace {
/// An installed game finds its content beside the executable (<prefix>/share/truckgame/content)
/// when the source tree it was built from is not there.
std::string installedContentDir() {
    std::error_code ec;
    if (std::filesystem::is_directory(ContentRoot::path(), ec)) return "";
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const auto dir = exe.parent_path().parent_path() / "share" / "truckgame" / "content";
    return std::filesystem::is_directory(dir, ec) ? dir.string() : "";
}

/// The hand-over values the options give: the three integers, `unsetValue` for those not given.
std::vector<StaticValue> handOverValues(const RunOptions& options, int unsetValue) {
    return {{"MainMenu.mode", std::to_string(options.mode.value_or(unsetValue))},
            {"MainMenu.levelNo", std::to_string(options.level.value_or(unsetValue))},
            {"MainMenu.carNumber", std::to_string(options.truck.value_or(unsetValue))}};
}
}  // namespace

GameApp::GameApp(const RunOptions& options, EngineDef def) : options_(options) {
    if (options_.content.empty()) options_.content = installedContentDir();
    const auto reach = chosenReachability(options_.network, std::getenv(kNetworkEnvironment));
    if (!reach) throw std::runtime_error(reach.error());

    GameRuntimeDef run;
    run.contentRoot = options_.content;
    run.headless = options_.headless;
    run.reachability = *reach;
    run.dataDir = options_.dataDir.empty() ? PreferencesStore::defaultDataDir(def.dataFolderName)
                                           : std::filesystem::path(options_.dataDir);
    // The whole log goes to a file beside the preferences; the console shows warnings and
    // errors, or everything with --verbose. The file opens once the store holds the folder
    // (a second run writes nothing into it) and starts with what the store reported while
    // opening.
    run.logSinks.push_back(
        std::make_shared<StdoutLogSink>(options_.verbose ? LogLevel::Debug : LogLevel::Warning));
    run.logFile = run.dataDir / "truckgame.log";
    // What the store reports (damaged, unwritable, in use, full) is for the player: the log
    // and the console, and a notice in the window (in plain words where the store gives
    // them; the file names stay in the log).
    run.prefsOptions.fresh = options_.fresh;
    run.prefsOptions.log = [](const std::string& m) { logWarning("{}", m); };
    run.prefsOptions.notify = [](const std::string& m) { Notices::post(m); };
    run.analyticsStore = true;
    run.registerComponents = registerAllComponents;
    run.loadControls = [](const PreferencesStore& store) {
        if (store.persistent()) loadControls(store.file());
    };
    // Hand-over values before the first scene, so it reads them.
    run.statics = handOverValues(options_, options_.scene.empty() ? 0 : 1);
    runtime_ = std::make_unique<GameRuntime>(std::move(run));

    engine_ = std::make_unique<Engine>(std::move(def));
    engine_->addSystem(std::make_shared<InputSystem>());
    engine_->addSystem(std::make_shared<ControlsPageInstaller>());
    PhysicsWorld::of(*engine_);
    // Follows scene loads, so each scene brings its own ambient light.
    engine_->addSystem(std::make_shared<RenderSystem>());
    // Unattended runs never wait for a player to close a full-screen ad.
    ads::AdNetworkSimulation::of(*engine_)->setAutoClose(options_.ads == "auto");

    if (options_.scene.empty()) {
        engine_->loadScene(0);
    } else {
        const auto& list = engine_->buildList();
        const bool known =
            std::any_of(list.begin(), list.end(), [&](auto& e) { return e.name == options_.scene; });
        if (!known && !std::filesystem::exists(ContentRoot::resolve(options_.scene)))
            throw std::runtime_error(
                fmt::format("no scene '{}': not in the build list and no such file", options_.scene));
        engine_->loadScene(options_.scene);
    }
}

GameApp::~GameApp() {
    // The engine goes first: its components still read the stores and statics as they end.
    engine_.reset();
    runtime_.reset();
}

Status GameApp::startSceneLoaded() const {
    // Until a scene file is in place the active scene is the engine's empty one.
    const Scene* scene = engine_->activeScene();
    const bool started = scene && !scene->path.empty();
    if (started || engine_->lastLoadError().empty()) return ok();
    return fail(engine_->lastLoadError());
}

bool GameApp::reportStartFailure() const {
    const Status loaded = startSceneLoaded();
    if (loaded) return false;
    std::cerr << "truckgame: the run cannot start: " << loaded.error() << '\n';
    return true;
}

int GameApp::runHeadless() {
    if (!options_.scenario.empty()) {
        ScenarioRunner runner(*engine_, frameSeconds(), scenarioHooks());
        // The first frame loads the start scene, as it would in a window.
        runner.frame();
        if (reportStartFailure()) return 1;
        const Status r = runner.runFile(options_.scenario);
        if (!r) {
            std::cerr << r.error() << '\n';
            return 1;
        }
        std::cout << "scenario passed: " << options_.scenario << '\n';
        return 0;
    }
    const long frames = options_.frames;
    for (long i = 0; (frames < 0 || i < frames) && !engine_->quitRequested(); ++i) {
        engine_->step(frameSeconds());
        if (i == 0 && reportStartFailure()) return 1;
        // Without a frame count a level runs until it ends rather than for ever.
        if (i == 0 && frames < 0 && engine_->findObjectOfType<GamePlay>()) return runLevelToItsEnd();
    }
    return 0;
}

int GameApp::runLevelToItsEnd() {
    const int mode = HandOver::mode;
    const int level = HandOver::levelNo;
    // The countdown fails the level when its limit runs out; should the level still be
    // playing some time after that (its clock held), the run ends all the same.
    constexpr double kSlackSeconds = 30.0;
    const std::optional<int> limit = [&]() -> std::optional<int> {
        const auto text = TimerTest::limitText(level);
        if (!text) return std::nullopt;
        return std::atoi(text->c_str());
    }();
    const double cap = limit ? *limit + kSlackSeconds : 3600.0;
    long steps = 1;
    const auto elapsed = [&] { return static_cast<double>(steps) * frameSeconds(); };
    std::string how;
    while (!engine_->quitRequested()) {
        const GamePlay* play = engine_->findObjectOfType<GamePlay>();
        if (!play) {
            how = "left the level";
            break;
        }
        if (play->outcome() == GamePlay::Outcome::Completed) {
            how = "completed";
            break;
        }
        if (play->outcome() == GamePlay::Outcome::Failed) {
            std::string reason = GamePlay::failReason(play->failCause());
            if (!reason.empty())
                reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
            how = reason.empty() ? "failed" : "failed (" + reason + ")";
            break;
        }
        if (elapsed() >= cap) {
            how = limit ? fmt::format("still playing past its time limit of {} s", *limit) : "still playing";
            break;
        }
        engine_->step(frameSeconds());
        ++steps;
    }
    if (how.empty()) how = "stopped";
    std::cout << fmt::format("Level {} of mode {}: {} after {} s", level, mode, how,
                             static_cast<long>(std::lround(elapsed())))
              << std::endl;
    return 0;
}

Status GameApp::setHandOver(int unsetValue) {
    return GameRuntime::setStatics(handOverValues(options_, unsetValue));
}

Status GameApp::dumpState(const std::string& file) {
    return writeState(captureState(*engine_, &prefs()), file);
}

ScenarioHooks GameApp::scenarioHooks() { return scenarioHooksFor(*this); }

}  // namespace app

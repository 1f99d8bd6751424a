#include "app/cli/game_app.h"

#include "app/automation/driving_commands.h"
#include "app/automation/field_path.h"
#include "app/automation/state_dump.h"
#include "app/cli/network_setting.h"
#include "app/controls_page.h"
#include "app/controls_store.h"
#include "engine/core/application.h"
#include "engine/core/statics.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/notices.h"
#include "engine/ui/ui.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/vehicle/vehicle_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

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
}  // namespace

GameApp::GameApp(const RunOptions& options, EngineDef def) : options_(options) {
    if (options_.content.empty()) options_.content = installedContentDir();
    if (!options_.content.empty()) ContentRoot::set(options_.content);
    Application::setHeadless(options_.headless);
    std::string networkError;
    if (auto reach = chosenReachability(options_.network, std::getenv(kNetworkEnvironment), networkError))
        Application::setInternetReachability(*reach);
    if (!networkError.empty()) throw std::runtime_error(networkError);

    const std::filesystem::path dir = options_.dataDir.empty()
                                          ? PreferencesStore::defaultDataDir(def.dataFolderName)
                                          : std::filesystem::path(options_.dataDir);
    // The whole log goes to a file beside the preferences; the console shows warnings and
    // errors, or everything with --verbose. The file is opened before the store, so that what
    // the store reports while opening is in it too.
    stdoutSink_ = std::make_shared<StdoutLogSink>(options_.verbose ? LogLevel::Debug : LogLevel::Warning);
    Log::addSink(stdoutSink_);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (auto file = std::make_shared<FileLogSink>((dir / "truckgame.log").string()); file->ok()) {
        fileSink_ = file;
        Log::addSink(fileSink_);
    }

    // What the store reports (damaged, unwritable, in use, full) is for the player: the log
    // and the console, and a notice in the window.
    PrefsOpenOptions prefsOptions;
    prefsOptions.fresh = options_.fresh;
    prefsOptions.log = [](const std::string& m) {
        logWarning("{}", m);
        Notices::post(m);
    };
    prefs_ = PreferencesStore::open(dir, prefsOptions);
    PreferencesStore::setCurrent(prefs_.get());
    AnalyticsSdk::useStore(AnalyticsSdk::AnalyticsStore::open(dir));

    registerAllComponents();
    // The player's controls, once every action is declared.
    if (prefs_->persistent()) loadControls(prefs_->file());
    engine_ = std::make_unique<Engine>(std::move(def));
    engine_->addSystem(std::make_shared<InputSystem>());
    engine_->addSystem(std::make_shared<ControlsPageInstaller>());
    PhysicsWorld::of(*engine_);
    // Follows scene loads, so each scene brings its own ambient light.
    engine_->addSystem(std::make_shared<RenderSystem>());
    // Unattended runs never wait for a player to close a full-screen ad.
    ads::AdNetworkSimulation::of(*engine_)->setAutoClose(options_.ads == "auto");

    // Hand-over values first, so the first scene reads them.
    setHandOver(options_.scene.empty() ? 0 : 1);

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
    engine_.reset();
    PreferencesStore::setCurrent(nullptr);
    // Closed while the log sinks are still there, so a last save that fails is logged.
    prefs_.reset();
    if (stdoutSink_) Log::removeSink(stdoutSink_);
    if (fileSink_) Log::removeSink(fileSink_);
}

std::string GameApp::startSceneError() const {
    // Until a scene file is in place the active scene is the engine's empty one.
    const Scene* scene = engine_->activeScene();
    const bool started = scene && !scene->path.empty();
    return started ? std::string() : engine_->lastLoadError();
}

bool GameApp::reportStartFailure() const {
    const std::string error = startSceneError();
    if (error.empty()) return false;
    std::cerr << "truckgame: the run cannot start: " << error << '\n';
    return true;
}

int GameApp::runHeadless() {
    if (!options_.scenario.empty()) {
        ScenarioRunner runner(*engine_, frameSeconds(), scenarioHooks());
        // The first frame loads the start scene, as it would in a window.
        runner.frame();
        if (reportStartFailure()) return 1;
        ScenarioResult r = runner.runFile(options_.scenario);
        if (!r.ok) {
            std::cerr << r.message << '\n';
            return 1;
        }
        std::cout << "scenario passed: " << options_.scenario << '\n';
        return 0;
    }
    const long frames = options_.frames;
    for (long i = 0; (frames < 0 || i < frames) && !engine_->quitRequested(); ++i) {
        engine_->step(frameSeconds());
        if (i == 0 && reportStartFailure()) return 1;
    }
    return 0;
}

void GameApp::setHandOver(int unsetValue) {
    Statics::set("MainMenu.mode", std::to_string(options_.mode.value_or(unsetValue)));
    Statics::set("MainMenu.levelNo", std::to_string(options_.level.value_or(unsetValue)));
    Statics::set("MainMenu.carNumber", std::to_string(options_.truck.value_or(unsetValue)));
}

int GameApp::runDemoDrive(double seconds) {
    // The demo's progress is what the run shows the player: on the console (once, also with
    // --verbose) and in the log file.
    auto report = [this](const std::string& line) {
        if (!options_.verbose) std::cout << line << '\n';
        log(line);
    };
    // The demo opens the level scene directly, as --scene GamePlay would.
    setHandOver(1);
    engine_->loadScene("GamePlay");
    engine_->step(frameSeconds());
    if (reportStartFailure()) return 1;
    // The level sets itself up in its first frames; the driver takes over after them.
    for (int i = 0; i < 5; ++i) engine_->step(frameSeconds());
    if (const std::string why = setBuiltInDriver(*engine_, true); !why.empty()) {
        report(fmt::format("Demo drive: {}", why));
        return 1;
    }
    const long frames = std::lround(seconds / frameSeconds());
    const long perSecond = std::lround(1.0 / frameSeconds());
    for (long i = 1; i <= frames && !engine_->quitRequested(); ++i) {
        engine_->step(frameSeconds());
        if (i % perSecond != 0) continue;
        std::string unused;
        if (auto panel = resolveField(*engine_, "GamePlay.levelCompletePanel", unused);
            panel && panel->referencedObject() && panel->referencedObject()->activeInHierarchy()) {
            report(fmt::format("Demo drive: level complete after {} s", i / perSecond));
            return 0;
        }
        if (GameObject* truck = findPlayerTruck(*engine_); truck && truck->activeInHierarchy()) {
            const glm::vec3 p = truck->transform().position();
            const auto* vc = truck->getComponent<VehicleController>();
            report(fmt::format("Demo drive: {} s, truck at ({:.0f}, {:.0f}), {:.0f} km/h", i / perSecond, p.x,
                               p.z, vc ? vc->speedKmh() : 0.0f));
        }
    }
    return 0;
}

std::string GameApp::dumpState(const std::string& file) {
    return writeState(captureState(*engine_, prefs_.get()), file);
}

namespace {
/// Why game input cannot be given now: a full-screen ad covers the game. Empty if it can.
std::string inputBlockedByAd(Engine& engine) {
    if (!ads::AdNetworkSimulation::of(engine)->fullScreenShowing()) return "";
    return "a full-screen ad is showing; end it first with: ad close|skip|complete";
}
}  // namespace

ScenarioHooks GameApp::scenarioHooks() {
    ScenarioHooks h;
    h.setPref = [this](const std::string& key, int v) {
        prefs_->setInt(key, v);
        return std::string();
    };
    h.getPref = [this](const std::string& key, int& v) {
        v = prefs_->getInt(key);
        return true;
    };
    h.touch = [this](const std::string& target) {
        GameObject* truck = findPlayerTruck(*engine_);
        if (!truck) return std::string("no player truck in the loaded scenes");
        return moveTruckInto(*engine_, *truck, target);
    };
    h.drive = [this](bool on) { return setBuiltInDriver(*engine_, on); };
    h.dump = [this](const std::string& file) { return dumpState(file); };
    h.network = [](const std::string& level) {
        const auto r = parseReachability(level);
        if (!r) return fmt::format("unknown reachability '{}'", level);
        Application::setInternetReachability(*r);
        return std::string();
    };
    h.ad = [this](const std::string& action) {
        const ads::FullScreenEnd end = action == "complete" ? ads::FullScreenEnd::Complete
                                       : action == "skip"   ? ads::FullScreenEnd::Skip
                                                            : ads::FullScreenEnd::Close;
        return ads::AdNetworkSimulation::of(*engine_)->endFullScreen(end);
    };
    h.key = [this](int code) {
        if (auto blocked = inputBlockedByAd(*engine_); !blocked.empty()) return blocked;
        auto* input = engine_->system<InputSystem>();
        if (!input) return std::string("no input system");
        input->pressKeyForOneFrame(code);
        // The key is held for exactly one frame.
        engine_->step(frameSeconds());
        return std::string();
    };
    h.press = [this](const std::string& comp, const std::string& op, const std::string* arg) {
        if (auto blocked = inputBlockedByAd(*engine_); !blocked.empty()) return blocked;
        return pressBoundButton(*engine_, comp, op, arg ? std::optional<std::string>(*arg) : std::nullopt);
    };
    h.slide = [this](const std::string& comp, const std::string& op, float value) {
        if (auto blocked = inputBlockedByAd(*engine_); !blocked.empty()) return blocked;
        return slideBoundSlider(*engine_, comp, op, value);
    };
    return h;
}

}  // namespace app

#pragma once
// The ad layer brought up headless for tests: an engine whose build list is a fixture
// start-up scene (facade and both controllers, scene-set ad units "banner-1", "rect-2",
// "inter-3", "rewarded-1", secondary placements "placement-inter" and "Rewarded-placement")
// followed by a menu stub with a reward listener, an ad panel and ad buttons. Content is read
// from a fixture folder (tests/fixtures/ads/configs/<config>), so a test chooses the
// configuration asset; every load is answered by the simulated network after 0.1 s, filled
// unless the test's fill table says otherwise.

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/ui/ui.h"
#include "game/game_components.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/google_ad_controller.h"
#include "game/monetization/my_pkg_manager.h"
#include "game/monetization/unity_ad_controller.h"
#include "game/runtime/runtime.h"
#include "game/state/my_global_values.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/analytics/analytics_sdk.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads_testing {

using VelornMonetization::GoogleAdController;
using VelornMonetization::MyPkgManager;

inline constexpr double kFrame = 1.0 / 60;
inline const std::string kFixtures = std::string(TRUCK_TEST_FIXTURES) + "/ads";

/// A profile where every unit fills after 0.1 s except those in `fills` (unit -> chance).
inline ads::AdNetworkProfile profileWith(const std::map<std::string, double>& fills = {}) {
    ads::AdNetworkProfile p = ads::AdNetworkProfile::builtIn();
    p.primary.initSeconds = 0.1;
    p.secondary.initSeconds = 0.1;
    p.primary.units.clear();
    p.secondary.units.clear();
    for (const auto& [unit, fill] : fills) {
        p.primary.units.push_back({unit, fill, 0.1, 0.1, {ads::LoadFailure::NoFill}});
        p.secondary.units.push_back({unit, fill, 0.1, 0.1, {ads::LoadFailure::NoFill}});
    }
    p.primary.units.push_back({"", 1.0, 0.1, 0.1, {}});
    p.secondary.units.push_back({"", 1.0, 0.1, 0.1, {}});
    p.secondary.testMode = {"", 1.0, 0.1, 0.1, {}};
    return p;
}

/// Static state of the ad layer back to how a run starts.
inline void resetAdStatics() {
    MyPkgManager::isAdmobRewardedLoad.clear();
    MyPkgManager::isAdmobRewardedEarned.clear();
    MyPkgManager::GiveEarnedReward.clear();
    VelornMonetization::MyGlobalValues::rewardType = "doublecoins";
    AdRequests::setRoute({});
    AnalyticsSdk::resetForTests();
}

class AdsWorld {
public:
    /// The log, an in-memory preferences store, the fixture folder of `config` as the
    /// content root, and the game's and UI's component types.
    static GameRuntimeDef adsRuntime(const std::string& config) {
        GameRuntimeDef def;
        def.contentRoot = kFixtures + "/configs/" + config;
        def.registerComponents = [] {
            registerGameComponents();
            eng::registerUiComponents();
        };
        return def;
    }

    explicit AdsWorld(const std::string& config = "none", const std::string& startupScene = "startup.json")
        : runtime(adsRuntime(config)) {
        eng::Application::resetForTests();
        eng::Time::setTimeScale(1.0f);
        resetAdStatics();
        eng::AssetLibrary::instance().clear();
        engine.setBuildList({{"Startup", kFixtures + "/scenes/" + startupScene},
                             {"MainMenu", kFixtures + "/scenes/menu_stub.json"}});
        eng::installSceneReader(engine);
        network = ads::AdNetworkSimulation::of(engine);
        network->setProfile(profileWith());
    }
    ~AdsWorld() {
        engine.shutdown();
        eng::AssetLibrary::instance().clear();
        eng::Time::setTimeScale(1.0f);
        resetAdStatics();
    }
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    /// Sets which units fill (the rest always do); call before `start`.
    void fills(const std::map<std::string, double>& table) { network->setProfile(profileWith(table)); }

    /// Loads the start-up scene and runs until the menu stub is up and every start-up
    /// request has been answered (1 s).
    void start() {
        engine.loadScene(0);
        seconds(1.0);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

    MyPkgManager& facade() { return eng::require(MyPkgManager::Instance.get(), "MyPkgManager::Instance"); }
    GoogleAdController& primary() {
        return eng::require(GoogleAdController::Instance.get(), "GoogleAdController::Instance");
    }
    UnityAdController& secondary() {
        return eng::require(UnityAdController::Instance.get(), "UnityAdController::Instance");
    }
    eng::GameObject& object(const std::string& path) { return eng::require(engine.find(path), path.c_str()); }
    bool loadingPanelUp() { return object("/AdServices/Canvas/LoadingAds").activeSelf(); }

    /// Request-log lines since the last `markRequests`, optionally only those containing `part`.
    std::vector<std::string> requests(const std::string& part = "") const {
        std::vector<std::string> out;
        const auto lines = network->requestLines();
        for (size_t i = requestMark_; i < lines.size(); ++i)
            if (part.empty() || lines[i].find(part) != std::string::npos) out.push_back(lines[i]);
        return out;
    }
    void markRequests() { requestMark_ = network->requests().size(); }

    const ads::AdScreen& screen() const { return network->screen(); }
    /// Units of the views that are drawn now.
    std::vector<std::string> drawnUnits() const {
        std::vector<std::string> out;
        for (const auto& b : screen().drawnBanners()) out.push_back(b.unit);
        return out;
    }
    std::string fullScreenUnit() const { return screen().fullScreen ? screen().fullScreen->unit : ""; }
    /// Ends the full-screen ad and runs a frame so its notifications arrive.
    void endFullScreen(ads::FullScreenEnd end) {
        ASSERT_TRUE(testsupport::succeeded(network->endFullScreen(end)));
        frame(2);
    }
    int logCount(const std::string& line) const { return log->count(line); }
    std::string logText() const {
        std::string all;
        for (const auto& l : log->lines()) all += l + "\n";
        return all;
    }

    ScopedRuntime runtime;
    std::shared_ptr<eng::MemoryLogSink>& log = runtime.log;
    eng::Engine engine;
    std::shared_ptr<ads::AdNetworkSimulation> network;

private:
    size_t requestMark_ = 0;
};

}  // namespace ads_testing

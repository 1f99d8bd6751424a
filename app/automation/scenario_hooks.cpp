#include "app/automation/scenario_hooks.h"

#include "app/automation/bound_controls.h"
#include "app/automation/driving_commands.h"
#include "app/cli/game_app.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/analytics/analytics_sdk.h"

#include <fmt/format.h>

namespace app {

using namespace eng;

namespace {
/// Fails when game input cannot be given now: a full-screen ad covers the game.
[[nodiscard]] Status inputAllowed(Engine& engine) {
    if (!ads::AdNetworkSimulation::of(engine)->fullScreenShowing()) return ok();
    return fail("a full-screen ad is showing; end it first with: ad close|skip|complete");
}
}  // namespace

ScenarioHooks scenarioHooksFor(GameApp& game) {
    ScenarioHooks h;
    h.setPref = [&game](const std::string& key, int v) -> Status {
        game.prefs().setInt(key, v);
        return ok();
    };
    h.getPref = [&game](const std::string& key) -> Result<int> { return game.prefs().getInt(key); };
    h.touch = [&game](const std::string& target) -> Status {
        GameObject* truck = findPlayerTruck(game.engine());
        if (!truck) return fail("no player truck in the loaded scenes");
        return touchTagOrComponent(game.engine(), *truck, target);
    };
    h.storedEvents = []() -> Result<std::vector<std::string>> {
        std::vector<std::string> names;
        AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& store) {
            for (const auto& e : store.events()) names.push_back(e.name);
        });
        return names;
    };
    h.drive = [&game](bool on) { return setBuiltInDriver(game.engine(), on); };
    h.dump = [&game](const std::string& file) { return game.dumpState(file); };
    h.network = [](const std::string& level) -> Status {
        const auto r = parseReachability(level);
        if (!r) return fail(fmt::format("unknown reachability '{}'", level));
        Application::setInternetReachability(*r);
        return ok();
    };
    h.ad = [&game](const std::string& action) {
        const ads::FullScreenEnd end = action == "complete" ? ads::FullScreenEnd::Complete
                                       : action == "skip"   ? ads::FullScreenEnd::Skip
                                                            : ads::FullScreenEnd::Close;
        return ads::AdNetworkSimulation::of(game.engine())->endFullScreen(end);
    };
    h.key = [&game](int code) -> Status {
        if (auto allowed = inputAllowed(game.engine()); !allowed) return allowed;
        auto* input = game.engine().system<InputSystem>();
        if (!input) return fail("no input system");
        input->pressKeyForOneFrame(code);
        // The key is held for exactly one frame.
        game.engine().step(game.frameSeconds());
        return ok();
    };
    h.press = [&game](const std::string& comp, const std::string& op, const std::string* arg) -> Status {
        if (auto allowed = inputAllowed(game.engine()); !allowed) return allowed;
        return pressBoundControl(game.engine(), comp, op,
                                 arg ? std::optional<std::string>(*arg) : std::nullopt);
    };
    h.slide = [&game](const std::string& comp, const std::string& op, float value) -> Status {
        if (auto allowed = inputAllowed(game.engine()); !allowed) return allowed;
        return slideBoundControl(game.engine(), comp, op, value);
    };
    return h;
}

}  // namespace app

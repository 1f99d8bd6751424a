/*
 * Plays the secondary network as free functions over one shared state,
 * `AdNetworkSimulation::secondary`, which holds the initialisation stage, the loaded placements
 * and a single banner. Calls are recorded, and results reach listeners or callbacks through
 * scheduled actions rather than from inside the call. The order matters: `initialize` comes first,
 * then `load`, then `show`, and a load made before initialisation fails instead of starting it.
 * Listeners are held weakly, so one that is gone is skipped while the state still changes.
 */
#include "platform/ads/secondary_sdk.h"

#include "platform/ads/ad_network_simulation.h"

#include <algorithm>
#include <utility>

namespace SecondaryAds {

using ads::AdNetworkSimulation;
using ads::Network;
using Init = AdNetworkSimulation::SecondaryState::Init;

namespace {

// Never yields `NotInitialized`, which `scheduleLoad` decides from the initialisation stage. It
// also runs for loads that filled, where the receivers ignore the error.
LoadError loadErrorOf(ads::LoadFailure failure) {
    switch (failure) {
        case ads::LoadFailure::InternalError: return LoadError::InternalError;
        case ads::LoadFailure::InvalidRequest: return LoadError::InvalidRequest;
        case ads::LoadFailure::NetworkError: return LoadError::NetworkError;
        case ads::LoadFailure::NoFill: return LoadError::NoFill;
    }
    return LoadError::InternalError;
}

std::string loadMessage(LoadError error, const std::string& placement) {
    switch (error) {
        case LoadError::NotInitialized: return "the SDK is not initialized";
        case LoadError::InternalError: return "internal error while loading " + placement;
        case LoadError::InvalidRequest: return "invalid placement '" + placement + "'";
        case LoadError::NetworkError: return "no network connection";
        case LoadError::NoFill: return "no fill for placement " + placement;
    }
    return "";
}

/// Draws one load of `placement` and schedules its answer; `deliver(simulation, filled,
/// error)` runs on the main thread.
template <typename Deliver>
void scheduleLoad(AdNetworkSimulation& s, const std::string& placement, Deliver deliver) {
    auto& state = s.secondary;
    // Drawn for every load, even one that is bound to fail because the SDK was not started. The
    // test mode is read now, so a later `initialize` doesn't change the rule for this load.
    const ads::LoadOutcome outcome =
        s.drawLoad(s.profile().secondary.ruleFor(placement, state.testMode), !placement.empty());
    std::weak_ptr<AdNetworkSimulation> weak = s.shared_from_this();
    // Fixed at the time of the request: a load made before `initialize` fails even if the SDK
    // becomes ready before the answer runs.
    const bool started = state.init == Init::Pending || state.init == Init::Ready;
    // Latency counts from the later of now and readiness. With readiness at 1.2 s and a latency of
    // 0.5 s, a load at 1.0 s is answered at 1.7 s and one at 3.0 s at 3.5 s. Without a start there
    // is nothing to wait for, so the failure is due at once.
    const eng::Ticks due =
        started ? AdNetworkSimulation::after(std::max(s.now(), state.readyAt), outcome.latencySeconds)
                : s.now();
    s.schedule(due, [deliver = std::move(deliver), outcome, weak, started] {
        auto sim = weak.lock();
        if (!sim) return;
        // An initialisation that failed meanwhile fails the loads that waited for it.
        if (!started || sim->secondary.init == Init::Failed)
            return deliver(*sim, false, LoadError::NotInitialized);
        deliver(*sim, outcome.filled, loadErrorOf(outcome.failure));
    });
}

}  // namespace

const char* errorName(InitializationError error) {
    switch (error) {
        case InitializationError::InternalError: return "INTERNAL_ERROR";
        case InitializationError::InvalidGameId: return "INVALID_GAME_ID";
    }
    return "?";
}

const char* errorName(LoadError error) {
    switch (error) {
        case LoadError::NotInitialized: return "NOT_INITIALIZED";
        case LoadError::InternalError: return "INTERNAL_ERROR";
        case LoadError::InvalidRequest: return "INVALID_REQUEST";
        case LoadError::NetworkError: return "NETWORK_ERROR";
        case LoadError::NoFill: return "NO_FILL";
    }
    return "?";
}

// These names also appear in the records of refused shows, for example "refused: NOT_READY". The
// question mark is reached only by a value outside the enumeration.
const char* errorName(ShowError error) {
    switch (error) {
        case ShowError::NotInitialized: return "NOT_INITIALIZED";
        case ShowError::NotReady: return "NOT_READY";
        case ShowError::NoConnection: return "NO_CONNECTION";
        case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    }
    return "?";
}

const char* stateName(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Skipped: return "SKIPPED";
        case ShowCompletionState::Completed: return "COMPLETED";
        case ShowCompletionState::Unknown: return "UNKNOWN";
    }
    return "?";
}

void initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener) {
    auto s = AdNetworkSimulation::current();
    auto& state = s->secondary;
    s->record({Network::Secondary, "initialise", gameId, testMode ? "test mode" : ""});
    // A repeated call is recorded but changes nothing, and its listener is not called. `Failed` is
    // not tested here, so a failed start can be tried again.
    if (state.init == Init::Pending || state.init == Init::Ready) return;  // once per run, as a real SDK
    state.init = Init::Pending;
    state.gameId = gameId;
    state.testMode = testMode;
    state.readyAt = AdNetworkSimulation::after(s->now(), s->profile().secondary.initSeconds);
    // An empty identifier is the one cause of failure, and it is reported only after the usual
    // initialisation time. Until then the stage is `Pending`, and loads are accepted and wait.
    const bool valid = !gameId.empty();
    std::weak_ptr<AdNetworkSimulation> weak = s;
    s->schedule(state.readyAt, [listener = std::move(listener), valid, weak] {
        // The stage changes before the listener is called, so a listener that loads or asks
        // `isInitialized` sees the final state. It changes even when the listener is gone.
        if (auto sim = weak.lock()) sim->secondary.init = valid ? Init::Ready : Init::Failed;
        auto l = listener.lock();
        if (!l) return;
        if (valid)
            l->OnInitializationComplete();
        else
            l->OnInitializationFailed(InitializationError::InvalidGameId, "the game identifier is empty");
    });
}

bool isInitialized() { return AdNetworkSimulation::current()->secondary.init == Init::Ready; }

void setMetaData(const std::string& category, const std::string& key, const std::string& value) {
    auto s = AdNetworkSimulation::current();
    s->record({Network::Secondary, "metadata", category + "." + key, value});
    // Category and key are joined with a dot, so "privacy" and "mode" are stored under
    // "privacy.mode"; setting the same pair again replaces the value.
    s->secondary.metadata[category + "." + key] = value;
}

void load(const std::string& placement, std::weak_ptr<LoadListener> listener) {
    auto s = AdNetworkSimulation::current();
    s->record({Network::Secondary, "load placement", placement, ""});
    scheduleLoad(
        *s, placement,
        [listener = std::move(listener), placement](AdNetworkSimulation& sim, bool filled, LoadError error) {
            // Stored before the listener is looked up, so the placement becomes ready even if
            // nobody listens any more. A failed reload marks a placement that was ready as not
            // ready.
            sim.secondary.loaded[placement] = filled;
            auto l = listener.lock();
            if (!l) return;
            if (filled)
                l->OnAdLoaded(placement);
            else
                l->OnAdFailedToLoad(placement, error, loadMessage(error, placement));
        });
}

void show(const std::string& placement, std::weak_ptr<ShowListener> listener) {
    auto s = AdNetworkSimulation::current();
    auto& state = s->secondary;
    // Records the refusal now and schedules the listener's call. The scheduled lambda copies the
    // listener and placement, because the references captured here end with `show`.
    auto fail = [&](ShowError error, std::string message) {
        s->record(
            {Network::Secondary, "show placement", placement, std::string("refused: ") + errorName(error)});
        s->schedule(s->now(), [listener, placement, error, message = std::move(message)] {
            if (auto l = listener.lock()) l->OnShowFailure(placement, error, message);
        });
    };
    if (state.init != Init::Ready) return fail(ShowError::NotInitialized, "the SDK is not initialized");
    // A placement that was never loaded reads as false here, so it is refused in the same way as
    // one whose load failed or whose ad was already shown.
    if (!state.loaded[placement])
        return fail(ShowError::NotReady, "placement " + placement + " is not ready");

    ads::FullScreenOnScreen screen;
    screen.network = Network::Secondary;
    const bool rewarded = s->profile().secondary.isRewardedPlacement(placement);
    screen.kind = rewarded ? ads::FullScreenKind::Rewarded : ads::FullScreenKind::Interstitial;
    screen.unit = placement;
    screen.closeButtonSeconds = s->profile().closeButtonSeconds;
    // Placements that are not rewarded get a length of 0, and the watched time is not compared for
    // them below.
    screen.videoSeconds = rewarded ? s->profile().rewardedVideoSeconds : 0.0;
    const double video = screen.videoSeconds;
    std::weak_ptr<AdNetworkSimulation> weakSim = s;
    const bool shown = s->showFullScreen(
        screen, [weakSim, listener, placement, rewarded, video](ads::FullScreenEnd end, double watched) {
            auto sim = weakSim.lock();
            if (!sim) return;
            // An interstitial that is closed counts as completed. A rewarded video of 5 s closed
            // at 3 s counts as skipped, and closed at 5 s as completed; the 1e-9 keeps a rounding
            // error from turning a full view into a skip.
            ShowCompletionState result = ShowCompletionState::Completed;
            if (end == ads::FullScreenEnd::Skip) result = ShowCompletionState::Skipped;
            if (rewarded && end == ads::FullScreenEnd::Close && watched + 1e-9 < video)
                result = ShowCompletionState::Skipped;
            sim->schedule(sim->now(), [listener, placement, result] {
                if (auto l = listener.lock()) l->OnShowComplete(placement, result);
            });
        });
    // A refusal here leaves the placement loaded, so it can be shown once the other ad has ended.
    if (!shown) return fail(ShowError::AlreadyShowing, "another ad is showing");
    s->record({Network::Secondary, "show placement", placement, ""});
    // One load pays for one show: after this the placement must be loaded again, or the next
    // `show` reports `NotReady`.
    state.loaded[placement] = false;
    s->schedule(s->now(), [listener, placement] {
        if (auto l = listener.lock()) l->OnShowStart(placement);
    });
}

namespace Banner {

void setPosition(ads::ScreenPosition position) {
    auto s = AdNetworkSimulation::current();
    s->record({Network::Secondary, "banner position", "", ads::positionName(position)});
    s->secondary.bannerPosition = position;
    // Moves a banner that already exists at once; without one, the stored position is used when
    // the next banner is created.
    if (auto* entry = s->banner(s->secondary.bannerScreenId)) entry->position = position;
}

void load(const std::string& placement, std::function<void()> onLoaded,
          std::function<void(const std::string& message)> onError) {
    auto s = AdNetworkSimulation::current();
    s->record({Network::Secondary, "load banner", placement, ads::positionName(s->secondary.bannerPosition)});
    scheduleLoad(*s, placement,
                 [placement, onLoaded = std::move(onLoaded), onError = std::move(onError)](
                     AdNetworkSimulation& simulation, bool filled, LoadError error) {
                     AdNetworkSimulation* sim = &simulation;
                     auto& state = sim->secondary;
                     // A failed load returns before touching the state, so a banner loaded earlier
                     // stays available to `show`.
                     if (!filled) {
                         if (onError) onError(loadMessage(error, placement));
                         return;
                     }
                     state.bannerLoaded = true;
                     state.bannerPlacement = placement;
                     // There is a single banner slot. A reload keeps the existing entry, and with
                     // it its position and whether it is shown; a new entry is made only when
                     // there is none.
                     if (!sim->banner(state.bannerScreenId)) {
                         ads::BannerOnScreen entry;
                         entry.network = Network::Secondary;
                         entry.unit = placement;
                         entry.size = {320, 50, false};
                         // Read when the answer arrives, so a `setPosition` made while the load
                         // was pending still counts.
                         entry.position = state.bannerPosition;
                         entry.loaded = true;
                         state.bannerScreenId = sim->addBanner(entry);
                     }
                     if (onLoaded) onLoaded();
                 });
}

void show(const std::string& placement, const std::function<void()>& onClicked, std::function<void()> onShown,
          std::function<void()> onHidden) {
    (void)onClicked;  // nobody clicks a simulated banner
    auto s = AdNetworkSimulation::current();
    auto& state = s->secondary;
    s->record({Network::Secondary, "show banner", placement, ads::positionName(state.bannerPosition)});
    auto* entry = s->banner(state.bannerScreenId);
    // The placement must be the one loaded last and its entry must still exist. Otherwise the call
    // ends after the record, and neither callback is kept or run.
    if (!state.bannerLoaded || state.bannerPlacement != placement || !entry) return;
    entry->shown = true;
    // Kept until `hide` uses it; another successful `show` before then replaces it.
    state.bannerHidden = std::move(onHidden);
    s->schedule(s->now(), [onShown = std::move(onShown)] {
        if (onShown) onShown();
    });
}

void hide(bool destroy) {
    auto s = AdNetworkSimulation::current();
    auto& state = s->secondary;
    s->record({Network::Secondary, destroy ? "destroy banner" : "hide banner", state.bannerPlacement, ""});
    if (auto* entry = s->banner(state.bannerScreenId)) entry->shown = false;
    // A plain hide keeps the entry and the loaded flag, so `show` works again without a load.
    // Destroying resets both, and the id of 0 stands for no banner.
    if (destroy) {
        s->removeBanner(state.bannerScreenId);
        state.bannerScreenId = 0;
        state.bannerLoaded = false;
    }
    // Taking the callback out of the state makes it run once per show: hiding and then destroying
    // notifies for the first call, and the second finds nothing to schedule.
    if (auto hidden = std::exchange(state.bannerHidden, nullptr)) s->schedule(s->now(), std::move(hidden));
}

}  // namespace Banner

}  // namespace SecondaryAds

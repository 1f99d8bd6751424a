#pragma once
// The simulated ad networks behind both ad SDK stand-ins: an engine system that owns the
// network profile and its seeded random stream, the SDKs' notification thread, the screen
// model of what the networks show, and a log of every request the game made of an SDK.
//
// Reachability is the engine's (`Application::internetReachability`): a load asked for
// while the network is not reachable fails with NETWORK_ERROR.
//
// While a full-screen ad shows, the simulation holds the game suspended (`suspendsGame`), as
// a phone suspends a game while an ad's own screen is in front: the game's time stands still
// and only real-time work runs (the networks' notifications, real-time waits such as a
// controller's retry, the automatic close of unattended runs); the game goes on where it
// was in the first frame after the ad has ended.
//
// Each engine has its own simulation, made on first use (`of`), so every test starts clean.
// Main thread only, apart from the notification thread it runs inside.

#include "engine/core/engine.h"
#include "engine/core/result.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/network_profile.h"
#include "platform/sdk/callback_thread.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ads {

/// One call the game made of an ad SDK, in the order made.
struct SdkRequest {
    Network network = Network::Primary;
    /// "initialise", "load banner", "load rectangle", "load interstitial", "load rewarded",
    /// "load placement", "show", "hide", "destroy", "metadata", "banner position", ...
    std::string operation;
    /// The unit or placement (or metadata entry) it concerns.
    std::string subject;
    /// Position and size, or whatever else tells the call apart; may be empty.
    std::string detail;
    /// "primary load banner <unit> TopRight 320x50".
    std::string text() const;
};

/// What a load turned out to be, drawn when it was requested.
struct LoadOutcome {
    bool filled = true;
    LoadFailure failure = LoadFailure::NoFill;
    double latencySeconds = 0.0;
};

class AdNetworkSimulation final : public eng::EngineSystem,
                                  public std::enable_shared_from_this<AdNetworkSimulation> {
public:
    explicit AdNetworkSimulation(eng::Engine& engine, AdNetworkProfile profile);

    /// The simulation of `engine`, made (with the profile from content/) on first use.
    static std::shared_ptr<AdNetworkSimulation> of(eng::Engine& engine);
    /// The simulation of the running engine.
    static std::shared_ptr<AdNetworkSimulation> current();

    const AdNetworkProfile& profile() const { return profile_; }
    /// Replaces the profile and restarts the random stream from its seed (tests).
    void setProfile(AdNetworkProfile profile);

    // --- requests -------------------------------------------------------------------
    /// Adds a call to the request log and writes it to the debug log ("Ad SDK: ...").
    void record(SdkRequest request);
    const std::vector<SdkRequest>& requests() const { return requests_; }
    /// The request log as text lines, oldest first.
    std::vector<std::string> requestLines() const;
    void clearRequests() { requests_.clear(); }

    /// Draws the answer to a load of `unit` by the rule that matches it. Every load draws
    /// the same count of numbers, so one unit's answers do not shift another's.
    LoadOutcome drawLoad(const FillRule& rule, bool validUnit);
    bool reachable() const;

    // --- time and notifications -----------------------------------------------------
    /// The unscaled engine clock, which latencies count in.
    eng::Ticks now() const;
    static eng::Ticks after(eng::Ticks from, double seconds);
    /// Delivers `notification` on the main thread once the clock reaches `dueTick`, by way
    /// of the SDKs' notification thread.
    void schedule(eng::Ticks dueTick, std::function<void()> notification);
    size_t pendingNotifications() const { return thread_.pending(); }

    // --- screen ---------------------------------------------------------------------
    const AdScreen& screen() const { return screen_; }
    std::uint64_t addBanner(BannerOnScreen banner);
    BannerOnScreen* banner(std::uint64_t id);
    void removeBanner(std::uint64_t id);

    /// How the SDK that showed a full-screen ad answers its end.
    using EndHandler = std::function<void(FullScreenEnd end, double watchedSeconds)>;
    /// Puts a full-screen ad on top; false when one is showing already.
    bool showFullScreen(FullScreenOnScreen ad, EndHandler onEnd);
    bool fullScreenShowing() const { return screen_.fullScreen.has_value(); }
    /// Ends the full-screen ad as a player would. Fails when none is showing.
    [[nodiscard]] eng::Status endFullScreen(FullScreenEnd end);
    /// Takes a full-screen ad off the screen without an end (its ad object went away).
    void dropFullScreen(std::uint64_t id);
    /// Unattended runs: every full-screen ad ends as watched `profile().autoCloseSeconds`
    /// after it appeared.
    void setAutoClose(bool on) { autoClose_ = on; }
    bool autoClose() const { return autoClose_; }
    /// Seconds of unscaled time the full-screen ad has been showing; 0 if none.
    double fullScreenSeconds() const;

    // --- per-network state the SDKs keep here ----------------------------------------
    /// Primary: when initialisation completes (loads wait for it); -1 while never started.
    eng::Ticks primaryReadyAt = -1;

    struct SecondaryState {
        enum class Init { NotStarted, Pending, Ready, Failed };
        Init init = Init::NotStarted;
        eng::Ticks readyAt = 0;
        std::string gameId;
        bool testMode = false;
        /// Placements loaded and not shown since.
        std::map<std::string, bool> loaded;
        /// "category.key" -> value.
        std::map<std::string, std::string> metadata;
        ScreenPosition bannerPosition = ScreenPosition::Bottom;
        std::string bannerPlacement;
        bool bannerLoaded = false;
        std::uint64_t bannerScreenId = 0;
        std::function<void()> bannerHidden;
    };
    SecondaryState secondary;

    void beginFrame() override;
    /// True while a full-screen ad shows.
    bool suspendsGame() const override { return fullScreenShowing(); }

private:
    /// Ends the full-screen ad that is showing and answers its SDK.
    void finishFullScreen(FullScreenEnd end);

    eng::Engine& engine_;
    AdNetworkProfile profile_;
    std::mt19937_64 random_;
    sdk::CallbackThread thread_;
    std::vector<SdkRequest> requests_;
    AdScreen screen_;
    EndHandler onFullScreenEnd_;
    std::uint64_t nextId_ = 1;
    bool autoClose_ = false;
};

}  // namespace ads

/*
 * Turns the game's calls on the primary network into entries in the simulation: each operation is
 * recorded, and its outcome is scheduled as a callback for a later tick. A load passes through
 * `scheduleLoad`, which draws the outcome at once and delivers it after initialisation and
 * latency. Ads and callbacks hold the simulation and each other weakly, so either side may go
 * first, and a callback checks again that its ad is alive and not destroyed. For full-screen ads a
 * successful load must come before `show`, and one object shows at most once.
 */
#include "platform/ads/primary_sdk.h"

#include "platform/ads/ad_network_simulation.h"

#include <fmt/format.h>

#include <algorithm>

namespace PrimaryAds {

using ads::AdNetworkSimulation;
using ads::Network;
using ads::SdkRequest;

namespace {

// Maps the profile's failure to the code and text the game receives. It also runs for loads that
// filled; the callers then ignore the result. The return after the switch covers values outside
// the enumeration.
LoadAdError errorOf(ads::LoadFailure failure) {
    switch (failure) {
        case ads::LoadFailure::InternalError: return {0, "Internal error."};
        case ads::LoadFailure::InvalidRequest:
            return {1, "Invalid request: the ad unit is empty or malformed."};
        case ads::LoadFailure::NetworkError: return {2, "Network error: the network is not reachable."};
        case ads::LoadFailure::NoFill: return {3, "No fill."};
    }
    return {0, "Internal error."};
}

/// When a load asked for now starts: once initialisation is done (starting it if nobody did).
eng::Ticks loadStart(AdNetworkSimulation& s) {
    // A negative `primaryReadyAt` means nothing has started the SDK yet, so this load starts it.
    // With an `initSeconds` of 0.2, a first load at 1.0 s sets it to 1.2 s and starts there, while
    // a load at 5.0 s starts at once because the later of the two times counts.
    if (s.primaryReadyAt < 0)
        s.primaryReadyAt = AdNetworkSimulation::after(s.now(), s.profile().primary.initSeconds);
    return std::max(s.now(), s.primaryReadyAt);
}

/// Schedules the answer to one load of `unit`; `deliver(filled, error)` runs on the main
/// thread when it comes.
template <typename Deliver>
void scheduleLoad(AdNetworkSimulation& s, const std::string& unit, Deliver deliver) {
    // The outcome is drawn when the load is requested, not when it is answered, so draws follow
    // the order of the requests whatever their latencies.
    const ads::LoadOutcome outcome = s.drawLoad(s.profile().primary.ruleFor(unit), !unit.empty());
    const eng::Ticks due = AdNetworkSimulation::after(loadStart(s), outcome.latencySeconds);
    s.schedule(
        due, [deliver = std::move(deliver), outcome] { deliver(outcome.filled, errorOf(outcome.failure)); });
}

}  // namespace

void initialize(std::function<void(const InitializationStatus&)> onComplete) {
    auto s = AdNetworkSimulation::current();
    s->record({Network::Primary, "initialise", "", ""});
    const eng::Ticks ready = AdNetworkSimulation::after(s->now(), s->profile().primary.initSeconds);
    // An earlier ready time wins, so a repeated call never delays loads already waiting. If a load
    // set it to 1.2 s and this runs at 1.1 s, the new 1.3 s is ignored and the callback is
    // scheduled for 1.2 s.
    if (s->primaryReadyAt < 0 || ready < s->primaryReadyAt) s->primaryReadyAt = ready;
    s->schedule(s->primaryReadyAt, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(InitializationStatus{});
    });
}

void runOnMainThread(std::function<void()> action) {
    // Posted from the main thread, it runs with the next frame's notifications.
    eng::Engine::current().postToMainThread(std::move(action));
}

// --- banner views ------------------------------------------------------------------------

BannerView::BannerView(std::string unit, AdSize size, ads::ScreenPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(const std::string& unit, const AdSize& size,
                                               ads::ScreenPosition position) {
    // The constructor is private, so `make_shared` cannot reach it. The view must be owned by a
    // shared pointer before `load` runs, or `weak_from_this` there would give an empty pointer.
    std::shared_ptr<BannerView> view(new BannerView(unit, size, position));
    auto s = AdNetworkSimulation::current();
    view->simulation_ = s;
    ads::BannerOnScreen entry;
    entry.network = Network::Primary;
    entry.unit = unit;
    entry.size = size.size;
    // A smart size carries a height of 0, so the screen entry takes the profile's height, 50 by
    // default. The view's own `size_` keeps what was requested.
    if (entry.size.smart) entry.size.height = s->profile().smartBannerHeight;
    entry.position = position;
    view->screenId_ = s->addBanner(entry);
    return view;
}

BannerView::~BannerView() {
    if (auto s = simulation_.lock()) s->removeBanner(screenId_);
}

void BannerView::load(const AdRequest&) {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    const bool rectangle = size_.size == AdSize::mediumRectangle().size;
    s->record({Network::Primary, rectangle ? "load rectangle" : "load banner", unit_,
               fmt::format("{} {}", ads::positionName(position_), ads::sizeName(size_.size))});
    // Numbers the request so that the last one wins. After two calls `loadCount_` is 2; the first
    // answer carries 1, differs and is dropped, even if it arrives after the second.
    const std::uint64_t count = ++loadCount_;
    std::weak_ptr<BannerView> weak = weak_from_this();
    scheduleLoad(*s, unit_, [weak, count](bool filled, const LoadAdError& error) {
        // Held for the handlers' sake: they may destroy or replace this view.
        std::shared_ptr<BannerView> view = weak.lock();
        if (!view || view->destroyed_ || view->loadCount_ != count) return;
        // State is updated before the handlers run, so a handler that calls `isLoaded` or `show`
        // sees the new result. A failed reload also clears the flag of an ad loaded earlier.
        view->loaded_ = filled;
        if (auto sim = view->simulation_.lock())
            if (auto* entry = sim->banner(view->screenId_)) entry->loaded = filled;
        if (filled)
            view->onLoaded.raise();
        else
            view->onFailedToLoad.raise(error);
    });
}

void BannerView::show() {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    s->record({Network::Primary, "show view", unit_, ads::positionName(position_)});
    // Showing doesn't depend on loading: the entry keeps `shown` and `loaded` apart, so `show` may
    // come before the load is answered.
    if (auto* entry = s->banner(screenId_)) entry->shown = true;
}

void BannerView::hide() {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    s->record({Network::Primary, "hide view", unit_, ads::positionName(position_)});
    if (auto* entry = s->banner(screenId_)) entry->shown = false;
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Clearing also releases what the handlers captured. A handler that holds the view's own
    // shared pointer forms a cycle that would otherwise keep the view alive.
    onLoaded.clear();
    onFailedToLoad.clear();
    if (auto s = simulation_.lock()) {
        s->record({Network::Primary, "destroy view", unit_, ads::positionName(position_)});
        s->removeBanner(screenId_);
    }
}

// --- what interstitials and rewarded ads share -------------------------------------------

FullScreenAd::FullScreenAd(std::string unit)
    : simulation_(AdNetworkSimulation::current()), unit_(std::move(unit)) {}

FullScreenAd::~FullScreenAd() {
    if (auto s = simulation_.lock()) s->dropFullScreen(screenId_);
}

// `self` comes from the derived class because the base has no `weak_from_this` of its own; each
// derived class inherits one for its own type.
void FullScreenAd::loadAs(const char* kind, std::weak_ptr<FullScreenAd> self) {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    s->record({Network::Primary, std::string("load ") + kind, unit_, ""});
    // One flag serves all pending requests, so the first answer wins, unlike in `BannerView`. If
    // two loads overlap, the first answer resets the flag and the second finds it false and is
    // dropped.
    loading_ = true;
    scheduleLoad(*s, unit_, [self = std::move(self)](bool filled, const LoadAdError& error) {
        std::shared_ptr<FullScreenAd> ad = self.lock();
        if (!ad || ad->destroyed_ || !ad->loading_) return;
        ad->loading_ = false;
        ad->loaded_ = filled;
        if (filled)
            ad->onLoaded.raise();
        else
            ad->onFailedToLoad.raise(error);
    });
}

bool FullScreenAd::destroyAs(const char* kind) {
    if (destroyed_) return false;
    // Set before anything is cleared or dropped, so that callbacks already scheduled find the ad
    // destroyed and raise nothing.
    destroyed_ = true;
    onLoaded.clear();
    onFailedToLoad.clear();
    onClosed.clear();
    if (auto s = simulation_.lock()) {
        s->record({Network::Primary, std::string("destroy ") + kind, unit_, ""});
        s->dropFullScreen(screenId_);
    }
    return true;
}

// --- interstitials -----------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::string unit) : FullScreenAd(std::move(unit)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::create(const std::string& unit) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(unit));
}

void InterstitialAd::load(const AdRequest&) { loadAs("interstitial", weak_from_this()); }

void InterstitialAd::show() {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    // True for an ad that was never loaded, whose load failed, or that has been shown already; the
    // record gives the same reason for all three.
    if (!isLoaded()) {
        s->record({Network::Primary, "show interstitial", unit_, "refused: not loaded"});
        return;
    }
    ads::FullScreenOnScreen screen;
    screen.network = Network::Primary;
    screen.kind = ads::FullScreenKind::Interstitial;
    screen.unit = unit_;
    screen.closeButtonSeconds = s->profile().closeButtonSeconds;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    // The end callback doesn't raise `onClosed` itself but schedules it, so a handler that shows
    // the next ad doesn't run inside the simulation's own end callback. The ad is looked up again
    // at that point because it may be destroyed in between.
    const bool shown = s->showFullScreen(screen, [weak](ads::FullScreenEnd, double) {
        auto ad = weak.lock();
        if (!ad) return;
        auto sim = ad->simulation_.lock();
        if (!sim) return;
        sim->schedule(sim->now(), [weak] {
            std::shared_ptr<InterstitialAd> closing = weak.lock();
            if (closing && !closing->destroyed_) closing->onClosed.raise();
        });
    });
    s->record({Network::Primary, "show interstitial", unit_, shown ? "" : "refused: another ad is showing"});
    if (!shown) return;
    shown_ = true;
    // Read only after a successful show, when the ad on screen is this one. After a refusal it
    // would be another ad's id, and destroying this object would then pass that id to
    // `dropFullScreen`.
    screenId_ = s->screen().fullScreen->id;
}

void InterstitialAd::destroy() { destroyAs("interstitial"); }

// --- rewarded ads ------------------------------------------------------------------------

RewardedAd::RewardedAd(std::string unit) : FullScreenAd(std::move(unit)) {}

std::shared_ptr<RewardedAd> RewardedAd::create(const std::string& unit) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(unit));
}

void RewardedAd::load(const AdRequest&) { loadAs("rewarded", weak_from_this()); }

void RewardedAd::show() {
    auto s = simulation_.lock();
    if (!s || destroyed_) return;
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    // Reports a refusal through a scheduled `onFailedToShow`, where an interstitial just records
    // it. The outer lambda captures by reference and is used only during `show`; the scheduled one
    // owns copies of what it needs.
    auto failToShow = [&](const char* why) {
        s->record({Network::Primary, "show rewarded", unit_, std::string("refused: ") + why});
        s->schedule(s->now(), [weak, message = std::string(why)] {
            std::shared_ptr<RewardedAd> ad = weak.lock();
            if (ad && !ad->destroyed_)
                ad->onFailedToShow.raise(AdError{1, "The ad could not be shown: " + message});
        });
    };
    if (!isLoaded()) return failToShow("not loaded");

    ads::FullScreenOnScreen screen;
    screen.network = Network::Primary;
    screen.kind = ads::FullScreenKind::Rewarded;
    screen.unit = unit_;
    screen.videoSeconds = s->profile().rewardedVideoSeconds;
    const double video = screen.videoSeconds;
    const bool shown = s->showFullScreen(screen, [weak, video](ads::FullScreenEnd end, double watched) {
        auto ad = weak.lock();
        if (!ad) return;
        auto sim = ad->simulation_.lock();
        if (!sim) return;
        // A full play earns the reward, and so does closing once the whole length was watched. The
        // 1e-9 absorbs rounding: with a 5 s video, 4.9999999999 s counts as watched, while closing
        // at 3.2 s or skipping earns nothing.
        const bool earned = end == ads::FullScreenEnd::Complete ||
                            (end == ads::FullScreenEnd::Close && watched + 1e-9 >= video);
        sim->schedule(sim->now(), [weak, earned] {
            std::shared_ptr<RewardedAd> closing = weak.lock();
            if (!closing || closing->destroyed_) return;
            if (earned) closing->onUserEarnedReward.raise(Reward{});
            // The earned handler may have destroyed it.
            if (!closing->destroyed_) closing->onClosed.raise();
        });
    });
    if (!shown) return failToShow("another ad is showing");
    // Recorded only on success, since `failToShow` has already recorded a refusal; one call
    // therefore leaves one record.
    s->record({Network::Primary, "show rewarded", unit_, ""});
    shown_ = true;
    screenId_ = s->screen().fullScreen->id;
}

void RewardedAd::destroy() {
    // The base clears the shared events and returns false on a repeated call, so these two are
    // cleared once, on the first.
    if (!destroyAs("rewarded")) return;
    onUserEarnedReward.clear();
    onFailedToShow.clear();
}

}  // namespace PrimaryAds

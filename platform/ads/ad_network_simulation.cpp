/*
 * Answers ad SDK calls with seeded chance and engine time, and keeps one model of what the
 * networks show. drawLoad decides how a load turns out, after can turn its latency into the due
 * tick that schedule takes, and beginFrame releases the notifications that have fallen due. A
 * full-screen ad ends through finishFullScreen, which calls the handler given to showFullScreen,
 * or leaves through dropFullScreen, which calls nobody. Banners and full-screen ads take their ids
 * from one counter.
 */
#include "platform/ads/ad_network_simulation.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace ads {

std::string SdkRequest::text() const {
    std::string line = std::string(networkName(network)) + " " + operation;
    if (!subject.empty()) line += " " + subject;
    if (!detail.empty()) line += " " + detail;
    return line;
}

// The generator is seeded from the member, since the parameter has been moved from by then;
// profile_ must therefore stay declared before random_.
AdNetworkSimulation::AdNetworkSimulation(eng::Engine& engine, AdNetworkProfile profile)
    : engine_(engine), profile_(std::move(profile)), random_(profile_.seed),
      thread_([&engine](std::function<void()> fn) { engine.postToMainThread(std::move(fn)); }) {}

std::shared_ptr<AdNetworkSimulation> AdNetworkSimulation::of(eng::Engine& engine) {
    if (auto* existing = engine.system<AdNetworkSimulation>()) return existing->shared_from_this();
    auto simulation = std::make_shared<AdNetworkSimulation>(engine, loadProfile());
    engine.addSystem(simulation);
    return simulation;
}

std::shared_ptr<AdNetworkSimulation> AdNetworkSimulation::current() { return of(eng::Engine::current()); }

void AdNetworkSimulation::setProfile(AdNetworkProfile profile) {
    profile_ = std::move(profile);
    random_.seed(profile_.seed);
}

void AdNetworkSimulation::record(SdkRequest request) {
    eng::log("Ad SDK: {}", request.text());
    requests_.push_back(std::move(request));
}

std::vector<std::string> AdNetworkSimulation::requestLines() const {
    std::vector<std::string> out;
    for (const auto& r : requests_) out.push_back(r.text());
    return out;
}

bool AdNetworkSimulation::reachable() const {
    return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

// All three rolls are drawn before any branch, so the outcome never changes how far the stream
// advances. Rolls lie in [0, 1): a fill of 1 always passes the fill test and a fill of 0 never
// does. With latency 0.5..2.0 and a roll of 0.4, the answer takes 0.5 + 1.5 * 0.4 = 1.1 s,
// failures included.
LoadOutcome AdNetworkSimulation::drawLoad(const FillRule& rule, bool validUnit) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double fillRoll = unit(random_);
    const double latencyRoll = unit(random_);
    const double failureRoll = unit(random_);

    LoadOutcome out;
    out.latencySeconds = rule.latencyMin + (rule.latencyMax - rule.latencyMin) * latencyRoll;
    if (!reachable()) {
        out.filled = false;
        out.failure = LoadFailure::NetworkError;
    } else if (!validUnit) {
        out.filled = false;
        out.failure = LoadFailure::InvalidRequest;
    } else if (fillRoll >= rule.fill) {
        out.filled = false;
        if (!rule.failures.empty()) {
            // With two failures a roll of 0.7 gives 1.4, hence index 1. The cap keeps the index
            // inside the list should the product round up to its size.
            const auto pick =
                std::min(rule.failures.size() - 1,
                         static_cast<size_t>(failureRoll * static_cast<double>(rule.failures.size())));
            out.failure = rule.failures[pick];
        }
    }
    return out;
}

eng::Ticks AdNetworkSimulation::now() const { return engine_.unscaledTimeTicks(); }

eng::Ticks AdNetworkSimulation::after(eng::Ticks from, double seconds) {
    return from + eng::secondsToTicks(seconds);
}

void AdNetworkSimulation::schedule(eng::Ticks dueTick, std::function<void()> notification) {
    thread_.schedule(dueTick, std::move(notification));
}

std::uint64_t AdNetworkSimulation::addBanner(BannerOnScreen banner) {
    banner.id = nextId_++;
    screen_.banners.push_back(std::move(banner));
    return screen_.banners.back().id;
}

// The pointer leads into the banner vector, so adding or removing a banner can invalidate it; look
// it up again by id.
BannerOnScreen* AdNetworkSimulation::banner(std::uint64_t id) {
    for (auto& b : screen_.banners)
        if (b.id == id) return &b;
    return nullptr;
}

void AdNetworkSimulation::removeBanner(std::uint64_t id) {
    std::erase_if(screen_.banners, [id](const BannerOnScreen& b) { return b.id == id; });
}

bool AdNetworkSimulation::showFullScreen(FullScreenOnScreen ad, EndHandler onEnd) {
    if (screen_.fullScreen) return false;
    ad.id = nextId_++;
    ad.shownAt = now();
    screen_.fullScreen = std::move(ad);
    onFullScreenEnd_ = std::move(onEnd);
    return true;
}

double AdNetworkSimulation::fullScreenSeconds() const {
    return screen_.fullScreen ? eng::ticksToSeconds(now() - screen_.fullScreen->shownAt) : 0.0;
}

eng::Status AdNetworkSimulation::endFullScreen(FullScreenEnd end) {
    if (!screen_.fullScreen) return eng::fail("no full-screen ad is showing");
    finishFullScreen(end);
    return eng::ok();
}

void AdNetworkSimulation::finishFullScreen(FullScreenEnd end) {
    // Read before the reset, after which fullScreenSeconds returns 0.
    const double watched = fullScreenSeconds();
    screen_.fullScreen.reset();
    // The handler may show the next full-screen ad, so it is taken out first.
    EndHandler handler = std::move(onFullScreenEnd_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
    // the call: clearing it afterwards would wipe the handler of an ad shown from inside this one.
    onFullScreenEnd_ = nullptr;
    if (handler) handler(end, watched);
}

// The id must match, so a late drop for an ad that has already ended leaves its successor on
// screen.
void AdNetworkSimulation::dropFullScreen(std::uint64_t id) {
    if (screen_.fullScreen && screen_.fullScreen->id == id) {
        screen_.fullScreen.reset();
        onFullScreenEnd_ = nullptr;
    }
}

void AdNetworkSimulation::beginFrame() {
    if (autoClose_ && screen_.fullScreen && fullScreenSeconds() + 1e-9 >= profile_.autoCloseSeconds)
        finishFullScreen(FullScreenEnd::Complete);
    thread_.deliverDue(now());
}

}  // namespace ads

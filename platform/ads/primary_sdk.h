#pragma once
// Stand-in for the primary ad network's SDK: initialisation, banner views (banners and
// medium rectangles) with a size and a screen position, interstitials and rewarded ads. Loads
// are answered by the simulated network (`AdNetworkSimulation`) after a latency; every
// notification reaches the game on the main thread, before Update.
//
// Ad objects are shared: the SDK keeps one alive while its own notification runs, so a
// handler may destroy or replace the ad that notified it. An ad that was destroyed, or that
// nobody holds any more, notifies nothing: its subscriptions end with it.
//
//   auto view = PrimaryAds::BannerView::create(unit, PrimaryAds::AdSize::banner(),
//   ads::ScreenPosition::TopRight); view->onLoaded.subscribe([view] { view->show(); });
//   view->load(PrimaryAds::AdRequest{});

#include "platform/ads/ad_screen.h"
#include "platform/ads/sdk_event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ads {
class AdNetworkSimulation;
}

namespace PrimaryAds {

/// Passed to the initialisation callback; it says nothing the game uses.
struct InitializationStatus {
    bool ready = true;
};

/// Starts the SDK; `onComplete` comes once, on the main thread, when it is ready. Loads
/// asked for before then wait for it (and start it, if nobody did).
void initialize(std::function<void(const InitializationStatus&)> onComplete);
/// Runs `action` on the main thread at the next frame update.
void runOnMainThread(std::function<void()> action);

/// An ad request. The game's requests carry nothing: no keywords, no targeting, no extras.
struct AdRequest {};

/// Why a load failed: a code and the network's message.
struct LoadAdError {
    int code = 0;  ///< 0 internal error, 1 invalid request, 2 network error, 3 no fill
    std::string message;
};
/// Why a full-screen ad could not be shown.
struct AdError {
    int code = 0;
    std::string message;
};
/// What a rewarded ad grants, as the network reports it.
struct Reward {
    std::string type = "coins";
    double amount = 10;
};

struct AdSize {
    ads::ViewSize size;
    /// 320 × 50.
    static AdSize banner() { return {{320, 50, false}}; }
    /// 300 × 250.
    static AdSize mediumRectangle() { return {{300, 250, false}}; }
    /// Full screen width, height chosen by the network.
    static AdSize smartBanner() { return {{0, 0, true}}; }
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    /// A view that exists but shows nothing until it has loaded and is shown.
    static std::shared_ptr<BannerView> create(const std::string& unit, const AdSize& size,
                                              ads::ScreenPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    ads::SdkEvent<> onLoaded;
    ads::SdkEvent<const LoadAdError&> onFailedToLoad;

    /// Loads (or reloads) an ad into the view; the answer of an earlier load is dropped.
    void load(const AdRequest& request);
    void show();
    /// Hides it; the view stays for a later `show`.
    void hide();
    /// Takes the view off the screen for good; it notifies nothing from now on.
    void destroy();

    const std::string& unit() const { return unit_; }
    ads::ViewSize size() const { return size_.size; }
    ads::ScreenPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isDestroyed() const { return destroyed_; }

private:
    BannerView(std::string unit, AdSize size, ads::ScreenPosition position);
    std::weak_ptr<ads::AdNetworkSimulation> simulation_;
    std::string unit_;
    AdSize size_;
    ads::ScreenPosition position_;
    std::uint64_t screenId_ = 0;
    std::uint64_t loadCount_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

/// What an interstitial and a rewarded ad share: a unit that loads once and shows once.
class FullScreenAd {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    ads::SdkEvent<> onLoaded;
    ads::SdkEvent<const LoadAdError&> onFailedToLoad;
    /// The player dismissed the shown ad (for a rewarded ad, after any reward).
    ads::SdkEvent<> onClosed;

    const std::string& unit() const { return unit_; }
    bool isLoaded() const { return loaded_ && !shown_; }

protected:
    explicit FullScreenAd(std::string unit);
    ~FullScreenAd();
    /// Asks the network for the ad, recorded as "load <kind>". The answer holds `self` weakly,
    /// so it never reaches an ad that is gone, and is dropped for a destroyed one.
    void loadAs(const char* kind, std::weak_ptr<FullScreenAd> self);
    /// Ends the ad and its subscriptions, recorded as "destroy <kind>"; false if it already was.
    bool destroyAs(const char* kind);

    std::weak_ptr<ads::AdNetworkSimulation> simulation_;
    std::string unit_;
    std::uint64_t screenId_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> create(const std::string& unit);

    void load(const AdRequest& request);
    /// Shows it full screen if it has loaded, has not been shown yet and no other
    /// full-screen ad is up; otherwise nothing happens.
    void show();
    void destroy();

private:
    explicit InterstitialAd(std::string unit);
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> create(const std::string& unit);

    /// The video played to its end (before `onClosed`).
    ads::SdkEvent<const Reward&> onUserEarnedReward;
    /// `show` found it not loaded, already shown, or another full-screen ad up.
    ads::SdkEvent<const AdError&> onFailedToShow;

    void load(const AdRequest& request);
    void show();
    void destroy();

private:
    explicit RewardedAd(std::string unit);
};

}  // namespace PrimaryAds

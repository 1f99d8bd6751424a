#pragma once
// Stand-in for the secondary ad network's SDK: initialisation with a game identifier and a
// test mode, privacy metadata, placements that are loaded and shown with listeners, and a
// banner placement. Answers come from the simulated network (`AdNetworkSimulation`): in test
// mode every placement fills. Every notification reaches the game on the main thread,
// before Update.
//
// Listeners are held weakly: a listener that is gone when its notification comes misses it.
// Loads asked for before initialisation has completed wait for it.

#include "platform/ads/ad_screen.h"

#include <functional>
#include <memory>
#include <string>

namespace SecondaryAds {

enum class InitializationError { InternalError, InvalidGameId };
enum class LoadError { NotInitialized, InternalError, InvalidRequest, NetworkError, NoFill };
enum class ShowError { NotInitialized, NotReady, NoConnection, AlreadyShowing };
/// How a shown placement ended.
enum class ShowCompletionState { Skipped, Completed, Unknown };

/// The error codes' names as this SDK spells them: "INVALID_GAME_ID", "NO_FILL", "NOT_READY" ...
const char* errorName(InitializationError error);
const char* errorName(LoadError error);
const char* errorName(ShowError error);
const char* stateName(ShowCompletionState state);

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, LoadError error,
                                  const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailure(const std::string& placement, ShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

/// Starts the SDK; the listener hears once, on the main thread, whether it worked.
void initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener);
bool isInitialized();
/// A metadata entry of `category` ("privacy"), kept for every later request.
void setMetaData(const std::string& category, const std::string& key, const std::string& value);
/// Loads a placement; the listener hears whether it filled.
void load(const std::string& placement, std::weak_ptr<LoadListener> listener);
/// Shows a loaded placement full screen; a shown placement must be loaded again before it
/// can be shown again.
void show(const std::string& placement, std::weak_ptr<ShowListener> listener);

/// The banner placement: position, load with callbacks, show, hide.
namespace Banner {
void setPosition(ads::ScreenPosition position);
void load(const std::string& placement, std::function<void()> onLoaded,
          std::function<void(const std::string& message)> onError);
void show(const std::string& placement, const std::function<void()>& onClicked, std::function<void()> onShown,
          std::function<void()> onHidden);
/// Hides the banner; `destroy` also removes it, so it must be loaded again.
void hide(bool destroy = false);
}  // namespace Banner

}  // namespace SecondaryAds

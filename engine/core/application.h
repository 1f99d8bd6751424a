#pragma once
// Application services the game asks of the platform: open a URL, quit, network
// reachability, the application identifier and the platform name. The state is
// process-wide (it survives scene loads); tests start from `resetForTests()`.
//
// Opening a URL always records and logs it ("Open URL: <url>"). Only a windowed run hands
// it to the desktop: the window mode calls `setHeadless(false)` and installs
// `desktopUrlOpener()`, which starts the desktop's handler directly with the URL as its one
// argument, never through a shell.

#include "engine/core/result.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// "none", "carrier", "lan" (the scenario's `network` words) and back.
std::optional<NetworkReachability> parseReachability(const std::string& word);
const char* reachabilityName(NetworkReachability reachability);

class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    /// Records `url`, logs "Open URL: <url>", and when not headless passes it to the
    /// installed opener (its errors are logged, never raised).
    static void openURL(const std::string& url);
    /// Every URL opened since the start (or the last reset), in order. Thread-safe copy.
    static std::vector<std::string> openedURLs();
    /// The handler used when not headless; null opens nothing.
    static void setUrlOpener(UrlOpener opener);
    /// An opener that starts `program` (default: the desktop's xdg-open) with the URL as its
    /// only argument, without a shell, and does not wait for it. URLs that are not
    /// `isOpenableUrl` are refused with a log line.
    static UrlOpener desktopUrlOpener(std::string program = "xdg-open");

    /// Asks the running engine to stop after the frame in progress.
    static void quit();

    /// Default: reachable via a local area network. Thread-safe.
    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability reachability);

    /// The game's identifier, as its `EngineDef::applicationId` gave it when the engine
    /// was made; empty until then.
    static std::string identifier();
    static void setIdentifier(std::string identifier);
    /// "Linux".
    static std::string platform();

    /// True unless the window mode says otherwise (default true: tests never open a browser).
    static bool isHeadless();
    static void setHeadless(bool headless);

    /// Back to the defaults: no URLs recorded, no opener, LAN, no identifier, headless.
    static void resetForTests();
};

/// A URL the desktop handler may be given: an http, https or mailto URL without spaces or
/// control characters (so it can never be read as an option or split into several words).
bool isOpenableUrl(const std::string& url);

/// Starts `argv[0]` (looked up on PATH) with `argv` as its arguments, without a shell.
/// Returns the child's process id, or fails, saying why, when it could not be started.
/// The caller reaps the child.
[[nodiscard]] Result<int> spawnProcess(const std::vector<std::string>& argv);

}  // namespace eng

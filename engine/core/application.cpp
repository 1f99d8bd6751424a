/*
 * Keeps the process-wide application state and starts outside programs for URLs. openURL records
 * and logs a URL, then calls the installed opener if the run is not headless; the desktop opener
 * filters with isOpenableUrl and launches through spawnProcess. Strings, the URL list and the
 * opener are guarded by one mutex, while reachability and the headless flag are atomics read
 * without it.
 */
#include "engine/core/application.h"

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace eng {

namespace {

constexpr auto kDefaultReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

struct AppState {
    std::mutex mutex;
    std::vector<std::string> urls;
    Application::UrlOpener opener;
    std::string identifier;  // the game names it (EngineDef::applicationId)
    std::atomic<NetworkReachability> reachability{kDefaultReachability};
    std::atomic<bool> headless{true};
};

// Built on first use, so it can be called during static initialisation; C++ makes that first
// construction thread-safe.
AppState& state() {
    static AppState s;
    return s;
}

}  // namespace

std::optional<NetworkReachability> parseReachability(const std::string& word) {
    if (word == "none") return NetworkReachability::NotReachable;
    if (word == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (word == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

const char* reachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "lan";
    }
    // Reached only by a value cast from outside the enum; the switch has no default so the
    // compiler can warn about an unhandled enumerator.
    return "?";
}

void Application::openURL(const std::string& url) {
    UrlOpener opener;
    {
        AppState& s = state();
        std::lock_guard lock(s.mutex);
        s.urls.push_back(url);
        // Copied under the lock but called after its release: the mutex is not recursive, so an
        // opener that calls openURL or openedURLs would otherwise deadlock.
        if (!s.headless) opener = s.opener;
    }
    log("Open URL: {}", url);
    if (!opener) return;
    if (const Status opened = statusOf([&] { opener(url); }); !opened)
        logWarning("Could not open URL {}: {}", url, opened.error());
}

std::vector<std::string> Application::openedURLs() {
    std::lock_guard lock(state().mutex);
    return state().urls;
}

void Application::setUrlOpener(UrlOpener opener) {
    std::lock_guard lock(state().mutex);
    state().opener = std::move(opener);
}

Application::UrlOpener Application::desktopUrlOpener(std::string program) {
    // The closure owns its copy of the program name, so it can outlive this call.
    return [program = std::move(program)](const std::string& url) {
        if (!isOpenableUrl(url)) {
            logWarning(
                "Not opening URL {}: only plain http, https and mailto links are handed to the desktop", url);
            return;
        }
        const Result<int> spawned = spawnProcess({program, url});
        if (!spawned) {
            logWarning("Could not open URL {}: {}", url, spawned.error());
            return;
        }
        // The handler runs on its own; reap it when it exits so no zombie is left.
        std::thread([pid = *spawned] { ::waitpid(pid, nullptr, 0); }).detach();
    };
}

void Application::quit() {
    // Without an engine there is nothing to stop, so the request is dropped rather than kept for a
    // later one.
    if (Engine::exists()) Engine::current().quit();
}

NetworkReachability Application::internetReachability() { return state().reachability.load(); }

void Application::setInternetReachability(NetworkReachability reachability) {
    state().reachability = reachability;
}

std::string Application::identifier() {
    std::lock_guard lock(state().mutex);
    return state().identifier;
}

void Application::setIdentifier(std::string identifier) {
    std::lock_guard lock(state().mutex);
    state().identifier = std::move(identifier);
}

std::string Application::platform() { return "Linux"; }

bool Application::isHeadless() { return state().headless; }

void Application::setHeadless(bool headless) { state().headless = headless; }

void Application::resetForTests() {
    AppState& s = state();
    std::lock_guard lock(s.mutex);
    s.urls.clear();
    s.opener = nullptr;
    s.identifier.clear();
    s.reachability = kDefaultReachability;
    s.headless = true;
}

bool isOpenableUrl(const std::string& url) {
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool schemeOk =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!schemeOk) return false;
    const size_t schemeEnd = url.find(':') + 1;
    if (url.size() <= schemeEnd || url.find_first_not_of('/', schemeEnd) == std::string::npos) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control characters;
    // they pass.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// Success means the child was started, not that it did its work; its exit status is left to
// whoever waits for it.
Result<int> spawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return fail("no program given");
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the spawn call. The const_cast only suits the
    // C signature; the strings are not modified.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer; it is the extra slot reserved above.
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself and need not set errno, so rc goes to strerror.
    if (rc != 0) return fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(rc));
    return pid;
}

}  // namespace eng

#pragma once
// Guarded calls: how the engine runs code that may fail (callbacks, sequence steps, deferred
// calls, bound operations, contact callbacks) without letting the failure end the frame.
// The error is caught, logged as one line naming where it happened, and only that call ends:
//
//   Error in Probe.Update on /Root/Faulty: null reference: ...
//   Error in sequence of Probe on /Truck/Trailer: hitch failed
//
// `failureOf` is the one place that catches; everything else builds on it.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Component;

/// Runs `fn` and returns what it raised as text (an exception's message, or "unknown error"
/// for anything else), or nothing when it returned normally.
template <typename Fn>
std::optional<std::string> failureOf(Fn&& fn) {
    try {
        fn();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

/// Logs "Error in <where>: <message>".
void logFailure(std::string_view where, std::string_view message);

/// "<Type>.<callback> on <object path>" ("<detached>" for a component without an object).
std::string callbackSite(const Component& component, std::string_view callback);

/// Runs `fn`; an error is logged as "Error in <where>: <message>" and swallowed.
/// Returns false if it raised.
template <typename Fn>
bool guarded(std::string_view where, Fn&& fn) {
    if (auto failure = failureOf(fn)) {
        logFailure(where, *failure);
        return false;
    }
    return true;
}

/// Runs `fn` as `component`'s `callback` ("Update", "OnTriggerEnter"); an error is logged as
/// "Error in <Type>.<callback> on <object path>: <message>" and swallowed. The site is only
/// put into words when something failed, so a per-frame call costs nothing extra.
template <typename Fn>
bool guarded(const Component& component, std::string_view callback, Fn&& fn) {
    if (auto failure = failureOf(fn)) {
        logFailure(callbackSite(component, callback), *failure);
        return false;
    }
    return true;
}

}  // namespace eng

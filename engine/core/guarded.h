#pragma once
// Guarded calls: how the engine runs code that may fail (callbacks, sequence steps, deferred
// calls, bound operations, contact callbacks) without letting the failure end the frame.
// The error is caught, logged as one line naming where it happened, and only that call ends:
//
//   Error in Probe.Update on /Root/Faulty: null reference: ...
//   Error in sequence of Probe on /Truck/Trailer: hitch failed
//
// `statusOf` is the one place that catches; everything else builds on it.

#include "engine/core/result.h"

#include <exception>
#include <string>
#include <string_view>

namespace eng {

class Component;

/// Runs `fn`: success when it returned normally, else a failure with what it raised as text
/// (an exception's message, or "unknown error" for anything else).
template <typename Fn>
[[nodiscard]] Status statusOf(Fn&& fn) {
    try {
        fn();
        return ok();
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unknown error");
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
    if (const Status ran = statusOf(fn); !ran) {
        logFailure(where, ran.error());
        return false;
    }
    return true;
}

/// Runs `fn` as `component`'s `callback` ("Update", "OnTriggerEnter"); an error is logged as
/// "Error in <Type>.<callback> on <object path>: <message>" and swallowed. The site is only
/// put into words when something failed, so a per-frame call costs nothing extra.
template <typename Fn>
bool guarded(const Component& component, std::string_view callback, Fn&& fn) {
    if (const Status ran = statusOf(fn); !ran) {
        logFailure(callbackSite(component, callback), ran.error());
        return false;
    }
    return true;
}

}  // namespace eng

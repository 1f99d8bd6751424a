#pragma once
// Stand-in for the analytics SDK: an asynchronous dependency check, a collection switch,
// user properties, and events with one string parameter. Events and user properties go into
// the local store (`AnalyticsStore`, in the data directory) and each event into the debug
// log ("Analytics: <name> <parameter>=<value>").
//
// Until collection is first switched on, what the game records is held in memory and stored
// when it is; once collection is switched off, records are dropped. The dependency check's
// completion comes on the SDK's own thread and reaches the game on the main thread, before
// Update. Every function here is thread-safe.

#include "platform/analytics/analytics_store.h"

#include <functional>
#include <memory>
#include <string>

namespace AnalyticsSdk {

/// Status passed to the dependency check's completion: 0 means every dependency is there.
inline constexpr int kDependenciesAvailable = 0;

/// Where events go from now on (the data directory's store, opened by the application).
/// Without one, an in-memory store is made on first use.
void useStore(std::unique_ptr<AnalyticsStore> store);
/// Runs `fn` with the store in use, under the SDK's lock.
void withStore(const std::function<void(AnalyticsStore&)>& fn);

/// Checks the SDK's dependencies; `onComplete(status)` comes later on the main thread.
void checkAndFixDependencies(std::function<void(int status)> onComplete);
/// The status the next dependency checks report (default 0).
void setDependencyStatus(int status);

void setAnalyticsCollectionEnabled(bool enabled);
bool analyticsCollectionEnabled();
void setUserProperty(const std::string& name, const std::string& value);
void logEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);

/// Records held until collection is first switched on.
size_t heldRecords();

/// Back to the start: no store, collection undecided, nothing held, status 0.
void resetForTests();

}  // namespace AnalyticsSdk

/*
 * Hands dependency checking and event recording to the analytics SDK; `Event` is static and keeps
 * no state, so callers need no component object.
 */
#include "game/analytics/firebase_analytics.h"

#include "engine/core/log.h"
#include "platform/analytics/analytics_sdk.h"

void FirebaseAnalytics::Awake() {
    // The callback captures nothing, so it does not depend on this component still existing when
    // the SDK calls it.
    AnalyticsSdk::checkAndFixDependencies([](int status) {
        if (status != AnalyticsSdk::kDependenciesAvailable)
            eng::logError("Error: Could not resolve all analytics dependencies: {}", status);
        AnalyticsSdk::setAnalyticsCollectionEnabled(true);
    });
}

void FirebaseAnalytics::Event(const std::string& SceneName, const std::string& Identifier,
                              const std::string& value) {
    AnalyticsSdk::setUserProperty(Identifier, value);
    AnalyticsSdk::logEvent(SceneName, Identifier, value);
    eng::log(SceneName);
}

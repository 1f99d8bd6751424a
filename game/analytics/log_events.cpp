/*
 * Four event calls with empty bodies share one stateless instance, so their order and number
 * change nothing.
 */
#include "game/analytics/log_events.h"

LogEvents& LogEvents::Instance() {
    // Constructed once, even if first calls race.
    static LogEvents sink;
    return sink;
}

void LogEvents::EventStarted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventCompleted(const std::string&, const std::string&, const std::string&) {}
void LogEvents::EventFailed(const std::string&, const std::string&, const std::string&) {}
void LogEvents::Event(const std::string&, const std::string&, const std::string&) {}

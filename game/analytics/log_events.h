#pragma once
// An event sink that accepts the level event calls and does nothing with them; reached
// through `LogEvents::Instance()`, made on first use.

#include <string>

class LogEvents {
public:
    static LogEvents& Instance();

    void EventStarted(const std::string& SceneName, const std::string& Identifier, const std::string& value);
    void EventCompleted(const std::string& SceneName, const std::string& Identifier,
                        const std::string& value);
    void EventFailed(const std::string& SceneName, const std::string& Identifier, const std::string& value);
    void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
};

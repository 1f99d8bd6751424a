#pragma once
// Level analytics: prepares the analytics SDK when its object is created (dependency check,
// then collection on, whatever the check found) and records events through the static
// `Event`: the user property named `Identifier` is set to `value`, then the event
// `SceneName` is logged with that one string parameter, then `SceneName` goes to the debug
// log. The ad facade's level operations build the event texts.

#include "engine/core/component.h"

#include <string>

class FirebaseAnalytics : public eng::Component {
    ENG_COMPONENT(FirebaseAnalytics)
public:
    void Awake() override;

    static void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
};

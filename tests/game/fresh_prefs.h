#pragma once
// Gives each test its own empty in-memory preferences store as the current store, put back
// when the test ends.

#include "game/runtime/runtime.h"

class FreshPrefs {
public:
    eng::PreferencesStore& store() { return runtime_.prefs(); }

private:
    ScopedRuntime runtime_;
};

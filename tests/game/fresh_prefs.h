#pragma once
// Gives each test its own empty in-memory preferences store as the current store.

#include "engine/prefs/prefs.h"

#include <memory>

class FreshPrefs {
public:
    FreshPrefs() : store_(eng::PreferencesStore::openInMemory()) {
        eng::PreferencesStore::setCurrent(store_.get());
    }
    eng::PreferencesStore& store() { return *store_; }

private:
    std::unique_ptr<eng::PreferencesStore> store_;
};

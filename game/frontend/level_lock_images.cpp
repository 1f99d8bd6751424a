#include "game/frontend/level_lock_images.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/state/pref_keys.h"

#include <algorithm>

void LevelLockImages::reflect(eng::Fields& f) {
    f.field("LevelButton", LevelButton, {kMinButtons})
        .field("LevelButtonTwo", LevelButtonTwo, {kMinButtons})
        .field("LockImage", LockImage, {kMinButtons})
        .field("LockImageTwo", LockImageTwo, {kMinButtons});
}

void LevelLockImages::Start() {
    // Each mode's list is its own step: a broken reference in one leaves the other working.
    auto& engine = eng::Engine::current();
    const int p = eng::Prefs::getInt(PrefKeys::Levels);
    engine.guarded(describe() + " (unlock)", [&] { unlock(p); });
    const int q = eng::Prefs::getInt(PrefKeys::Levels1);
    engine.guarded(describe() + " (unlock1)", [&] { unlock1(q); });
}

void LevelLockImages::unlock(int p) { open(LevelButton, LockImage, p); }

void LevelLockImages::unlock1(int q) { open(LevelButtonTwo, LockImageTwo, q); }

void LevelLockImages::open(std::vector<eng::Ref<eng::GameObject>>& buttons,
                           std::vector<eng::Ref<eng::GameObject>>& locks, int progress) {
    // Elements 0 to progress - 2 open; a stored value past the lists (set by hand) opens
    // what exists and stops at each array's end instead of reading past it.
    const long long wanted = std::max(0LL, static_cast<long long>(progress) - 1);
    for (size_t k = 0; static_cast<long long>(k) < wanted && (k < locks.size() || k < buttons.size()); ++k) {
        if (k < locks.size()) eng::require(locks[k].get(), "LockImage element").setActive(false);
        if (k < buttons.size()) {
            auto& button = eng::require(buttons[k].get(), "LevelButton element");
            eng::require(button.getComponent<eng::Button>(), "Button on a level button")
                .setInteractable(true);
        }
    }
}

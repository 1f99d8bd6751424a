#include "game/state/coins.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

#include <climits>

namespace Coins {

int balance() { return eng::Prefs::getInt(PrefKeys::Coin); }

void addLevelReward() {
    const int coins = balance();
    // A balance edited by hand near the top of the range saturates instead of wrapping
    // to a negative value.
    eng::Prefs::setInt(PrefKeys::Coin, coins > INT_MAX - kLevelReward ? INT_MAX : coins + kLevelReward);
}

bool canAfford(int price) { return balance() >= price; }

bool spend(int price) {
    if (!canAfford(price)) return false;
    eng::Prefs::setInt(PrefKeys::Coin, balance() - price);
    return true;
}

}  // namespace Coins

/*
 * Spends first and marks ownership only on success, inside one transaction that lasts until the
 * return.
 */
#include "game/state/truck_purchase.h"

#include "engine/prefs/prefs.h"
#include "game/state/coins.h"

namespace TruckPurchase {

bool buy(int price, const char* ownershipKey) {
    const eng::PrefsTransaction purchase;
    if (!Coins::spend(price)) return false;
    eng::Prefs::setInt(ownershipKey, 1);
    return true;
}

}  // namespace TruckPurchase

#pragma once
// What buying a truck writes to the preferences store: the lower balance and the truck's
// ownership key, as one commit, so that a crash never takes the coins without the truck.

namespace TruckPurchase {

/// When "Coin" holds at least `price`: stores "Coin" minus `price`, then 1 under
/// `ownershipKey`, and returns true. Otherwise writes nothing and returns false.
bool buy(int price, const char* ownershipKey);

}  // namespace TruckPurchase

#pragma once
// The coin rule: every level completion adds exactly 1500; a purchase checks the balance
// against the price first and then subtracts it, so the balance never goes below 0. No
// other operation changes the balance.

namespace Coins {

/// Paid for every completed level, whatever the level, mode or time taken.
inline constexpr int kLevelReward = 1500;

/// The stored balance ("Coin"; 0 when missing).
int balance();
/// Adds the completion reward to the balance.
void addLevelReward();
/// True when the balance is at least `price`.
bool canAfford(int price);
/// Subtracts `price` when the balance covers it and returns true; else changes nothing.
bool spend(int price);

}  // namespace Coins

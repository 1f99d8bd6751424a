// The coin rule: +1500 per completion, purchases only when the balance covers the price.

#include "game/state/coins.h"

#include "../fresh_prefs.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CoinRule, EveryCompletionAddsExactly1500) {
    FreshPrefs prefs;
    EXPECT_EQ(Coins::balance(), 0);
    Coins::addLevelReward();
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 1500);
    Coins::addLevelReward();
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 3000);
}

// INT_MAX - 100 plus 1500 would pass the limit by 1400, which is undefined for a signed int, so
// the balance has to stop at INT_MAX.
TEST(CoinRule, RewardSaturatesInsteadOfWrapping) {
    FreshPrefs prefs;
    eng::Prefs::setInt("Coin", INT_MAX - 100);
    Coins::addLevelReward();
    EXPECT_EQ(Coins::balance(), INT_MAX);
}

struct SpendCase {
    int balance;
    int price;
    bool bought;
    int balanceAfter;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case, instead of
// dumping the struct's bytes.
void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.balance << " coins, price " << c.price; }

class CoinSpendTest : public ::testing::TestWithParam<SpendCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no balance carries over from the one
    // before.
    FreshPrefs prefs;
};

TEST_P(CoinSpendTest, SpendsOnlyWhenTheBalanceCoversThePrice) {
    const SpendCase& c = GetParam();
    eng::Prefs::setInt("Coin", c.balance);
    // Asked before spending, because spend changes the balance: with 4000 coins and a price of
    // 4000, the answer afterwards would be no.
    EXPECT_EQ(Coins::canAfford(c.price), c.bought);
    EXPECT_EQ(Coins::spend(c.price), c.bought);
    EXPECT_EQ(Coins::balance(), c.balanceAfter);
}

// Each price is tried one coin short and exactly covered, so a strict comparison would fail at
// 4000 of 4000. A refused purchase leaves the balance as it was, even at -50.
INSTANTIATE_TEST_SUITE_P(Prices, CoinSpendTest,
                         ::testing::Values(SpendCase{3999, 4000, false, 3999}, SpendCase{4000, 4000, true, 0},
                                           SpendCase{5999, 6000, false, 5999}, SpendCase{6000, 6000, true, 0},
                                           SpendCase{24999, 25000, false, 24999},
                                           SpendCase{25000, 25000, true, 0},
                                           SpendCase{30000, 4000, true, 26000}, SpendCase{0, 4000, false, 0},
                                           SpendCase{-50, 4000, false, -50}));

}  // namespace

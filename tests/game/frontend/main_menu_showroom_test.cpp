// The truck showroom on the real "MainMenu" scene: browsing, buying, confirming.

#include "menu_scene.h"

#include <gmock/gmock.h>

namespace {

using Strings = std::vector<std::string>;

/// What the showroom shows for the truck on display.
struct Display {
    int model;          // 1..4: the one active truck model
    int card;           // 0..3: the one active Specification card
    std::string price;  // CarCoins text
    bool priceTag;
    bool select;
    bool buy;
    bool left;
    bool right;
};

// Walks the four truck models and the four Specification cards in step, and counts how many of
// each are active besides noting which. The counts matter because a single index can't show a
// second model left on by mistake: with two active, the later index would win. The checks are
// non-fatal, so the rest of the display is still read and compared after a wrong count.
Display display(MenuScene& s) {
    MainMenu& m = s.menu();
    Display d{};
    const eng::Ref<eng::GameObject>* models[] = {&m.car1, &m.car2, &m.car3, &m.car4};
    int activeModels = 0, activeCards = 0;
    for (int i = 0; i < 4; ++i) {
        if ((*models[i])->activeSelf()) d.model = i + 1, ++activeModels;
        if (m.Specification[static_cast<size_t>(i)]->activeSelf()) d.card = i, ++activeCards;
    }
    EXPECT_EQ(activeModels, 1);
    EXPECT_EQ(activeCards, 1);
    d.price = m.CarCoins->text();
    // The price tag is the parent object of the CarCoins label, so whether it shows is read there
    // and not from the text. An empty price and a hidden tag are therefore checked separately.
    d.priceTag = m.CarCoins->gameObject().parent()->activeSelf();
    d.select = m.SelectButton->activeSelf();
    d.buy = m.BuyButton->activeSelf();
    d.left = m.left->activeSelf();
    d.right = m.right->activeSelf();
    return d;
}

// Compares field by field instead of as a whole, so a failure names the field that differs, and
// `where` tells which step of a longer walk it came from.
void expectDisplay(MenuScene& s, const Display& want, const std::string& where) {
    const Display got = display(s);
    EXPECT_EQ(got.model, want.model) << where;
    EXPECT_EQ(got.card, want.card) << where;
    EXPECT_EQ(got.price, want.price) << where;
    EXPECT_EQ(got.priceTag, want.priceTag) << where;
    EXPECT_EQ(got.select, want.select) << where;
    EXPECT_EQ(got.buy, want.buy) << where;
    EXPECT_EQ(got.left, want.left) << where;
    EXPECT_EQ(got.right, want.right) << where;
}

// Enters by the play button rather than by showing the panel directly. A failed ASSERT here ends
// this helper but not the calling test, which then goes on to its own checks.
void openShowroom(MenuScene& s) {
    s.load();
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("play"))));
    s.frame();
}

// Steps forward from the truck on display, so a position at or below the current one does nothing.
// The ASSERT also ends the loop: at truck 4 the arrow can't be pressed, carNumber would stop
// growing, and a larger position would otherwise loop forever.
void browseTo(MenuScene& s, int position) {
    while (MainMenu::carNumber < position) {
        ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberIncrease")));
        s.frame();
    }
}

TEST(Showroom, BrowsingAFreshStoreShowsEachTruckWithItsPrice) {
    MenuScene s;
    openShowroom(s);
    // The values follow the order of Display: model, card, price, price tag, select, buy, left,
    // right. Truck 1 needs no stored key: it shows no price and offers select on an empty store.
    expectDisplay(s, {1, 0, "", false, true, false, false, true}, "truck 1");
    const Display forward[] = {{2, 1, "4000$", true, false, true, true, true},
                               {3, 2, "6000$", true, false, true, true, true},
                               {4, 3, "25000$", true, false, true, true, false}};
    for (const Display& want : forward) {
        // Read anew before each press, so the expected two clicks belong to this step alone.
        const int taps = s.taps();
        ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberIncrease")));
        // Checked before the frame runs: the press itself changes the number.
        EXPECT_EQ(MainMenu::carNumber, want.model);
        EXPECT_EQ(s.taps(), taps + 2) << "the arrow's click, then the display's";
        s.frame();
        expectDisplay(s, want, "forward to " + std::to_string(want.model));
    }
    // The next arrow is hidden at 4, so no player can step past it.
    EXPECT_TRUE(testsupport::failed(s.press("CarNumberIncrease")));
    const Display back[] = {{3, 2, "6000$", true, false, true, true, true},
                            {2, 1, "4000$", true, false, true, true, true},
                            {1, 0, "", false, true, false, false, true}};
    for (const Display& want : back) {
        ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberDecrease")));
        s.frame();
        expectDisplay(s, want, "back to " + std::to_string(want.model));
    }
    EXPECT_TRUE(testsupport::failed(s.press("CarNumberDecrease")));
}

// Calls the operations directly, past the hidden arrows, so the limits tested are those of the
// operations themselves. Six steps from 1 go 2, 3, 4 and then stay at 4.
TEST(Showroom, ArrowOperationsStayWithinOneToFour) {
    MenuScene s;
    openShowroom(s);
    s.call("CarNumberDecrease", "");
    EXPECT_EQ(MainMenu::carNumber, 1);
    for (int i = 0; i < 6; ++i) s.call("CarNumberIncrease", "");
    EXPECT_EQ(MainMenu::carNumber, 4);
    // No frame has run since the calls, so the display must already match when the operation
    // returns.
    expectDisplay(s, {4, 3, "25000$", true, false, true, true, false}, "after six steps forward");
}

TEST(Showroom, OwnedTrucksShowTheSelectButtonAndOnlyAValueOfOneOwns) {
    MenuScene s;
    // The keys are numbered one below the trucks: Truck1 is for truck 2, Truck2 for truck 3 and
    // Truck3 for truck 4.
    eng::Prefs::setInt("Truck1", 1);
    eng::Prefs::setInt("Truck2", 2);  // not 1: not owned
    eng::Prefs::setInt("Truck3", 1);
    openShowroom(s);
    browseTo(s, 2);
    expectDisplay(s, {2, 1, "", false, true, false, true, true}, "owned truck 2");
    EXPECT_TRUE(testsupport::failed(s.press("BuyMethod"))) << "no buy button for an owned truck";
    browseTo(s, 3);
    expectDisplay(s, {3, 2, "6000$", true, false, true, true, true}, "truck 3 with key 2");
    browseTo(s, 4);
    expectDisplay(s, {4, 3, "", false, true, false, true, false}, "owned truck 4");
}

// One purchase attempt. The position runs from 2 to 4, as truck 1 has no price, and `bought` is
// true when the coins reach the price, an exact match included.
struct BuyCase {
    int position;
    int coins;
    bool bought;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << "truck " << c.position << " with " << c.coins << " coins";
}

class ShowroomBuyTest : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ShowroomBuyTest, BuysOnlyWithEnoughCoinsAndTouchesOnlyItsOwnKey) {
    const BuyCase& c = GetParam();
    const char* keys[] = {"Truck1", "Truck2", "Truck3"};
    const int prices[] = {4000, 6000, 25000};
    const char* labels[] = {"4000$", "6000$", "25000$"};
    // Maps a truck to its row in the three arrays: truck 2 gives 0, hence Truck1 and 4000. A
    // position below 2 would wrap to a huge index, so the cases must start at 2.
    const size_t i = static_cast<size_t>(c.position - 2);

    MenuScene s;
    eng::Prefs::setInt("Coin", c.coins);
    openShowroom(s);
    browseTo(s, c.position);
    // Taken after the browsing, whose arrow presses click as well.
    const int taps = s.taps();
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    EXPECT_EQ(s.taps(), taps) << "buying makes no click sound";

    // With 9000 coins at truck 2 this is 9000 - 4000 = 5000; with 3999 the balance stays as it
    // was.
    const int expectedCoins = c.bought ? c.coins - prices[i] : c.coins;
    EXPECT_EQ(eng::Prefs::getInt("Coin"), expectedCoins);
    for (size_t k = 0; k < 3; ++k) {
        if (k == i && c.bought) {
            EXPECT_EQ(eng::Prefs::getInt(keys[k]), 1) << keys[k];
        } else {
            // Asks for the key itself, since a stored 0 would also read as not owned but would
            // mean that the purchase wrote to it.
            EXPECT_FALSE(s.runtime.prefs().hasKey(keys[k])) << keys[k];
        }
    }
    EXPECT_EQ(s.menu().PopUpSuccess->activeSelf(), c.bought);
    EXPECT_EQ(s.menu().PopUpEnough->activeSelf(), !c.bought);
    // At truck 4 the right arrow is hidden whether or not the purchase went through.
    const bool lastArrow = c.position == 4;
    if (c.bought) {
        // Runs before the next frame, so the switch from buy to select has to happen within the
        // press.
        expectDisplay(s, {c.position, c.position - 1, "", false, true, false, true, !lastArrow}, "bought");
    } else {
        expectDisplay(s, {c.position, c.position - 1, labels[i], true, false, true, true, !lastArrow},
                      "not bought");
    }

    // The balance label shows the new value from the next frame.
    EXPECT_EQ(s.coinLabel(), "  " + std::to_string(c.coins));
    s.frame();
    EXPECT_EQ(s.coinLabel(), "  " + std::to_string(expectedCoins));

    // The pop-up stays 2 seconds.
    s.seconds(1.9);
    EXPECT_TRUE((c.bought ? s.menu().PopUpSuccess : s.menu().PopUpEnough)->activeSelf());
    // The frames since the press are now 1 + 114 + 6 = 121, just past 2 seconds at 60 a second.
    // The check above stood at 115 frames, about 1.92 seconds.
    s.seconds(0.1);
    EXPECT_FALSE(s.menu().PopUpSuccess->activeSelf());
    EXPECT_FALSE(s.menu().PopUpEnough->activeSelf());
}

// Covers each price on both sides of its limit, such as 3999 and 4000 for truck 2, plus a larger
// balance and an empty one.
INSTANTIATE_TEST_SUITE_P(Prices, ShowroomBuyTest,
                         ::testing::Values(BuyCase{2, 3999, false}, BuyCase{2, 4000, true},
                                           BuyCase{2, 9000, true}, BuyCase{3, 5999, false},
                                           BuyCase{3, 6000, true}, BuyCase{4, 24999, false},
                                           BuyCase{4, 25000, true}, BuyCase{4, 0, false}),
                         [](const auto& param) {
                             // Builds names such as Truck2With3999. Test names must be unique and
                             // made of letters and digits, so two cases may not share both
                             // position and coins.
                             return "Truck" + std::to_string(param.param.position) + "With" +
                                    std::to_string(param.param.coins);
                         });

TEST(Showroom, BrowsingAfterAPurchaseShowsTheBoughtTruckOwnedAndTheOthersForSale) {
    MenuScene s;
    eng::Prefs::setInt("Coin", 10000);
    openShowroom(s);
    browseTo(s, 3);
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    // Fatal, because the later purchase depends on exactly 10000 - 6000 = 4000 coins being left.
    ASSERT_EQ(eng::Prefs::getInt("Coin"), 4000);
    s.frame();
    ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberIncrease")));
    s.frame();
    expectDisplay(s, {4, 3, "25000$", true, false, true, true, false}, "truck 4 after buying truck 3");
    EXPECT_TRUE(s.menu().PopUpSuccess->activeSelf()) << "the success pop-up outlives the browsing";
    ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberDecrease")));
    s.frame();
    expectDisplay(s, {3, 2, "", false, true, false, true, true}, "back at the bought truck 3");
    ASSERT_TRUE(testsupport::succeeded(s.press("CarNumberDecrease")));
    s.frame();
    expectDisplay(s, {2, 1, "4000$", true, false, true, true, true}, "truck 2, still for sale");
    // The remaining 4000 buy truck 2 as well; both stay owned.
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 0);
    EXPECT_EQ(eng::Prefs::getInt("Truck1"), 1);
    EXPECT_EQ(eng::Prefs::getInt("Truck2"), 1);
    // Truck3 belongs to truck 4, which was displayed on the way but not bought.
    EXPECT_FALSE(s.runtime.prefs().hasKey("Truck3"));
    browseTo(s, 3);
    expectDisplay(s, {3, 2, "", false, true, false, true, true}, "truck 3 after buying truck 2");
}

// The stored 5 doesn't count as owned, so the price of 6000 is taken from 7000 and the key is
// overwritten with 1.
TEST(Showroom, ATruckOwnedByAnotherValueCanBeBoughtAgain) {
    MenuScene s;
    eng::Prefs::setInt("Coin", 7000);
    eng::Prefs::setInt("Truck2", 5);
    openShowroom(s);
    browseTo(s, 3);
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 1000);
    EXPECT_EQ(eng::Prefs::getInt("Truck2"), 1);
}

TEST(Showroom, BuyingAtTheFreeTruckOrOutsideTheRangeDoesNothing) {
    MenuScene s;
    // Enough for the dearest truck, so an unchanged balance can't be put down to a lack of coins.
    eng::Prefs::setInt("Coin", 30000);
    openShowroom(s);
    s.call("BuyMethod", "");
    // Set by hand because the arrow operations stop at 4.
    MainMenu::carNumber = 7;
    s.call("BuyMethod", "");
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 30000);
    EXPECT_FALSE(s.menu().PopUpEnough->activeSelf());
    EXPECT_FALSE(s.menu().PopUpSuccess->activeSelf());
}

TEST(Showroom, DisplayOutsideTheRangeOnlyClicks) {
    MenuScene s;
    openShowroom(s);
    const Display before = display(s);
    MainMenu::carNumber = 0;
    const int taps = s.taps();
    s.call("SelectCar", "");
    // One click, where an arrow press makes two: the display's own click sounds even when the
    // number matches no truck.
    EXPECT_EQ(s.taps(), taps + 1);
    MainMenu::carNumber = 1;
    // Compares what the scene's objects show, which doesn't depend on the number put back above.
    expectDisplay(s, before, "unchanged");
}

// Counted from the first press, the second comes at 1.0 s, the pop-up is still up at 1.9 s and
// gone at 2.0 s. The last wait reaches 3.0 s, when the second press's own two seconds end, and
// must not bring it back.
TEST(Showroom, TwoPressesWithTooFewCoinsHideThePopUpTwoSecondsAfterTheFirst) {
    MenuScene s;
    eng::Prefs::setInt("Coin", 100);
    openShowroom(s);
    browseTo(s, 2);
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    s.seconds(1.0);
    ASSERT_TRUE(testsupport::succeeded(s.press("BuyMethod")));
    s.seconds(0.9);
    EXPECT_TRUE(s.menu().PopUpEnough->activeSelf());
    s.seconds(0.1);
    EXPECT_FALSE(s.menu().PopUpEnough->activeSelf()) << "the first press's sequence hides it";
    s.seconds(1.0);
    EXPECT_FALSE(s.menu().PopUpEnough->activeSelf());
    EXPECT_EQ(eng::Prefs::getInt("Coin"), 100);
}

TEST(Showroom, SelectGoesToTheModeChoiceWithTheTruckOnDisplay) {
    MenuScene s;
    // Makes truck 3 owned, so that its select button is there to be pressed.
    eng::Prefs::setInt("Truck2", 1);
    openShowroom(s);
    browseTo(s, 3);
    // Drops the requests made while loading and browsing, leaving those of the select press to
    // compare.
    s.ads.clear();
    ASSERT_TRUE(testsupport::succeeded(s.press("truckSelection", std::string("select"))));
    EXPECT_EQ(MainMenu::carNumber, 3);
    EXPECT_EQ(s.visiblePanels(), Strings{"ModeSelectionPanel"});
    EXPECT_EQ(s.ads, Strings{"ShowAdmobRect"});
}

// The number is kept when the panel is left and entered again without loading the scene, in
// contrast to the reload tested next.
TEST(Showroom, GoingBackAndInAgainKeepsTheTruckOnDisplay) {
    MenuScene s;
    openShowroom(s);
    browseTo(s, 3);
    ASSERT_TRUE(testsupport::succeeded(s.press("truckSelection", std::string("backfromtruck"))));
    s.frame();
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("play"))));
    s.frame();
    EXPECT_EQ(MainMenu::carNumber, 3);
    expectDisplay(s, {3, 2, "6000$", true, false, true, true, true}, "back in");
}

TEST(Showroom, EveryLoadOfTheMenuOpensOnTruckOne) {
    MenuScene s;
    openShowroom(s);
    browseTo(s, 4);
    // carNumber is static and outlives the scene, so it would still be 4 here if loading didn't
    // set it back.
    s.load();
    ASSERT_TRUE(testsupport::succeeded(s.press("MainMenuSelection", std::string("play"))));
    expectDisplay(s, {1, 0, "", false, true, false, false, true}, "after reload");
}

TEST(Showroom, SelectWorksWithoutAnAdFacade) {
    MenuScene s;
    openShowroom(s);
    // Must follow the construction of MenuScene, which installs a recording route of its own.
    AdRequests::setRoute({});
    ASSERT_TRUE(testsupport::succeeded(s.press("truckSelection", std::string("select"))));
    EXPECT_EQ(s.visiblePanels(), Strings{"ModeSelectionPanel"});
}

}  // namespace

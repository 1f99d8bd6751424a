// MainMenu: the truck showroom. Browsing the four trucks, buying one with coins, and
// confirming the truck on display.

#include "game/frontend/main_menu.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/frontend/showroom_trucks.h"
#include "game/monetization/ad_requests.h"
#include "game/state/coins.h"
#include "game/state/truck_purchase.h"

#include <fmt/format.h>

// Redraws the showroom for the truck that `carNumber` stands at: its model, its card, and either
// the price with the buy button or the select button. Browsing only moves `carNumber` and the
// arrows, then calls this. BuyMethod switches the price and buttons itself after a purchase, and
// truckSelection leaves for the mode panel with `carNumber` as it stands, which is how the choice
// reaches the level.
void MainMenu::SelectCar() {
    const int n = carNumber;
    playTapSound();
    const auto truck = showroomTruck(n);
    // A number outside 1 to 4 leaves the display as it was.
    if (!truck) return;

    for (int position = 1; position <= 4; ++position)
        if (position == n) eng::require(carModel(position).get(), "truck model").setActive(true);
    for (int position = 1; position <= 4; ++position)
        if (position != n) eng::require(carModel(position).get(), "truck model").setActive(false);
    // Positions count from 1 and cards from 0: truck 3 uses element 2.
    const size_t card = static_cast<size_t>(n - 1);
    eng::require(Specification.at(card).get(), "Specification card").setActive(true);
    for (size_t k = 0; k < Specification.size(); ++k)
        if (k != card) eng::require(Specification[k].get(), "Specification card").setActive(false);

    // Exactly one of the two buttons is left on. Truck 2 without its key shows "4000$" and the buy
    // button; truck 1 always takes the owned branch.
    if (isOwned(*truck)) {
        CarCoins->setText("");
        priceTag().setActive(false);
        SelectButton->setActive(true);
        BuyButton->setActive(false);
    } else {
        CarCoins->setText(truck->priceLabel);
        priceTag().setActive(true);
        BuyButton->setActive(true);
        SelectButton->setActive(false);
    }
}

void MainMenu::CarNumberIncrease() {
    playTapSound();
    // The limit 4 has to agree with kShowroomTrucks, carModel and the loops in SelectCar. From 3,
    // the left arrow comes on, the number becomes 4 and the right arrow goes.
    if (carNumber < 4) {
        left->setActive(true);
        carNumber += 1;
        if (carNumber == 4) right->setActive(false);
    }
    SelectCar();
}

void MainMenu::CarNumberDecrease() {
    playTapSound();
    if (carNumber > 1) {
        right->setActive(true);
        carNumber -= 1;
        if (carNumber == 1) left->setActive(false);
    }
    SelectCar();
}

// Expects a truck not yet owned, which SelectCar ensures by showing the buy button only then. The
// free truck has no key and returns early.
void MainMenu::BuyMethod() {
    const auto truck = showroomTruck(carNumber);
    if (!truck || truck->ownershipKey == nullptr) return;
    if (Coins::canAfford(truck->price)) {
        CarCoins->setText("");
        priceTag().setActive(false);
        // The lower balance and the ownership key, saved as one commit.
        TruckPurchase::buy(truck->price, truck->ownershipKey);
        SelectButton->setActive(true);
        BuyButton->setActive(false);
        startSequence(successLoad());
    } else {
        startSequence(NotEnoughLoad());
    }
}

void MainMenu::truckSelection(const std::string& value) {
    if (value == "select") {
        playTapSound();
        CarSelecitonPanel->setActive(false);
        ModeSelectionPanel->setActive(true);
        AdRequests::request(AdRequests::Kind::ShowAdmobRect);
    } else if (value == "backfromtruck") {
        playTapSound();
        CarSelecitonPanel->setActive(false);
        mainMenuPanel->setActive(true);
    }
}

// Runs on across frames after BuyMethod has returned, so the menu stays live while the pop-up
// shows.
eng::Sequence MainMenu::successLoad() {
    PopUpSuccess->setActive(true);
    co_await eng::waitSeconds(kPopUpSeconds);
    PopUpSuccess->setActive(false);
}

eng::Sequence MainMenu::NotEnoughLoad() {
    PopUpEnough->setActive(true);
    co_await eng::waitSeconds(kPopUpSeconds);
    PopUpEnough->setActive(false);
}

eng::Ref<eng::GameObject>& MainMenu::carModel(int position) {
    switch (position) {
        case 1: return car1;
        case 2: return car2;
        case 3: return car3;
        case 4: return car4;
        default: throw eng::EngineError(fmt::format("no truck model at showroom position {}", position));
    }
}

// Found through the label's parent, so moving CarCoins in the scene hierarchy changes which object
// is hidden with the price.
eng::GameObject& MainMenu::priceTag() {
    return eng::require(CarCoins->gameObject().parent(), "price tag (parent of CarCoins)");
}

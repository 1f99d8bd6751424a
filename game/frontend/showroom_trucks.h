#pragma once
// The four trucks of the showroom, by position (`MainMenu::carNumber`). The first is free
// and always owned; the others are owned when their key holds exactly 1.

#include "game/state/pref_keys.h"

#include <array>
#include <optional>

struct ShowroomTruck {
    int position;
    /// Ownership key; null for the free first truck.
    const char* ownershipKey;
    int price;
    /// Text of the price label while the truck is not owned.
    const char* priceLabel;
};

inline constexpr std::array<ShowroomTruck, 4> kShowroomTrucks{{
    {1, nullptr, 0, ""},
    {2, PrefKeys::Truck1, 4000, "4000$"},
    {3, PrefKeys::Truck2, 6000, "6000$"},
    {4, PrefKeys::Truck3, 25000, "25000$"},
}};

/// The truck at `position`, or none outside 1 to 4.
inline std::optional<ShowroomTruck> showroomTruck(int position) {
    if (position < 1 || position > static_cast<int>(kShowroomTrucks.size())) return std::nullopt;
    return kShowroomTrucks[static_cast<size_t>(position - 1)];
}

/// True for the free truck and for a truck whose key holds exactly 1.
bool isOwned(const ShowroomTruck& truck);

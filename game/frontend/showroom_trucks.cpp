/*
 * Decides ownership, testing for a null key before any preference lookup.
 */
#include "game/frontend/showroom_trucks.h"

#include "engine/prefs/prefs.h"

bool isOwned(const ShowroomTruck& truck) {
    return truck.ownershipKey == nullptr || eng::Prefs::getInt(truck.ownershipKey) == 1;
}

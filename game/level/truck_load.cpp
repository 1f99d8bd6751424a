/*
 * Publishes the level's truck and driving camera references when it starts.
 */
#include "game/level/truck_load.h"

void TruckLoad::Start() { publishInstance(); }

void TruckLoad::reflect(eng::Fields& f) {
    f.field("Truck1", Truck1);
    f.field("Cam", Cam);
}

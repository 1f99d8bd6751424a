#pragma once
// What the automation commands `touch` and `drive` do to the player truck; shared by the
// script driver and the level tests.

#include "engine/core/core.h"

#include <string>

/// The player truck: the active object tagged "Player" that carries a VehicleController,
/// else the first active VehicleController's object; null if there is none.
eng::GameObject* findPlayerTruck(eng::Engine& engine);

/// Moves `truck` into the first active object outside its own hierarchy with that tag, or
/// carrying a component of that type. Returns "" or why it could not.
std::string moveTruckInto(eng::Engine& engine, eng::GameObject& truck, const std::string& tagOrComponent);

/// Hands the truck to the built-in driver of the active level (its first active
/// RouteFollower), or takes it back. Returns "" or why it could not.
std::string setBuiltInDriver(eng::Engine& engine, bool on);

#pragma once
// The scenario commands that act on the player truck: `touch` and `drive`.

#include "engine/core/core.h"

#include <string>

namespace app {

/// The player truck: the active object tagged "Player" that carries a VehicleController,
/// else the first active VehicleController's object; null if there is none.
eng::GameObject* findPlayerTruck(eng::Engine& engine);

/// Moves the player truck into the first active object with that tag, or carrying a
/// component of that type. Returns "" or why it could not.
std::string touchTarget(eng::Engine& engine, const std::string& tagOrComponent);

/// Hands the truck to the built-in driver of the active level (its first active
/// RouteFollower), or takes it back. Returns "" or why it could not.
std::string setBuiltInDriver(eng::Engine& engine, bool on);

}  // namespace app

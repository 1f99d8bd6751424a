#pragma once
// What the automation commands `touch` and `drive` do to the player truck; shared by the
// script driver and the level tests.

#include "engine/core/core.h"
#include "engine/core/result.h"

#include <string>

/// The player truck: the active object tagged "Player" that carries a VehicleController,
/// else the first active VehicleController's object; null if there is none.
eng::GameObject* findPlayerTruck(eng::Engine& engine);

/// The scenario command `touch TAG|Comp|PATH`: finds the active object at that path (a word
/// starting with '/'), else the first active object outside the truck's own hierarchy with
/// that tag, else carrying a component of that type, and puts `truck` in contact with it.
/// Fails when no object matches, the truck has no collider, or the truck did not end up in
/// the target's trigger (checkTruckEnteredTrigger, truck_contact.h).
///
/// The name says the word it is given: a tag or a component type to look up. Its second
/// step, placeTruckInContact (truck_contact.h), is given the target object itself and looks
/// nothing up; a caller that already holds the object calls that one.
[[nodiscard]] eng::Status touchTagOrComponent(eng::Engine& engine, eng::GameObject& truck,
                                              const std::string& tagOrComponent);

/// Hands the truck to the built-in driver of the active level (its first active
/// RouteFollower), or takes it back. Fails when there is no route to drive.
[[nodiscard]] eng::Status setBuiltInDriver(eng::Engine& engine, bool on);

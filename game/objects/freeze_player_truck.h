#pragma once
// The one thing several level objects do to the player truck: freeze it where it stands.

/// Sets the rigid body of PlayerCollisionControl::Instance->Player kinematic, so physics
/// no longer moves the truck. Raises the engine's null-reference error when the instance,
/// the player object or its rigid body is missing.
void freezePlayerTruck();

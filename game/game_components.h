#pragma once
// Registration of the game's component types and its named statics.

/// Adds every game component type to the component registry.
void registerGameComponents();
/// Binds the game's run-long statics (hand-over values) by name.
void bindGameStatics();

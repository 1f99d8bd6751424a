#pragma once
// Registration of the game's component types and its named statics.

/// Adds every game component type to the component registry and declares the game's input
/// actions (after the platform's: call registerPlatformComponents first).
void registerGameComponents();
/// Binds the game's run-long statics (hand-over values) by name.
void bindGameStatics();

#pragma once
// Registration of the level object components.

/// Adds FinishLine, FlagOff, the hazards, the pickups, gates and ambient motion to the
/// component registry.
void registerObjectComponents();

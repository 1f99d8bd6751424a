#pragma once
// The game as the engine is told about it at start-up: its scenes in build order, how they
// are read, its application identifier, the folder that keeps its stores and its window's
// title. The engine names none of these itself.

#include "engine/core/engine.h"

/// Build list: the start-up scene "Startup" at index 0 (scenes/startup.json), the front end
/// "MainMenu" at 1 (scenes/main_menu.json), the level scene "GamePlay" at 2
/// (scenes/gameplay.json), read from the content folder. Identifier "org.truckgame.truck",
/// data folder "truckgame", window title "Truck Game".
eng::EngineDef gameDefinition();

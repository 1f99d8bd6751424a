#pragma once
// Forwards to app/cli/game_app.h, where this header now lives, for the window loop,
// the window module and their tests, which include it from here until they move to
// app/desktop.

#include "app/cli/game_app.h"

#pragma once
// Forwards to app/cli/options.h, where this header now lives, for the window loop,
// the window module and their tests, which include it from here until they move to
// app/desktop.

#include "app/cli/options.h"

#pragma once
// Forwards to app/automation/scenario.h, where this header now lives, for the window loop,
// the window module and their tests, which include it from here until they move to
// app/desktop.

#include "app/automation/scenario.h"

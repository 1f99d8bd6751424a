#include "game/game_components.h"

#include "engine/core/registry.h"
#include "engine/core/statics.h"

void registerGameComponents() {}

void bindGameStatics() {}

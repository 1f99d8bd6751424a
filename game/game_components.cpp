#include "game/game_components.h"

#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "game/state/hand_over_statics.h"

void registerGameComponents() {}

void bindGameStatics() {
    bindHandOverStatics();
}

/*
 * Registers four run-long variables with the engine's statics under fixed text names, which do not
 * follow a rename of the variable.
 */
#include "game/state/hand_over_statics.h"

#include "engine/core/statics.h"
#include "game/state/hand_over.h"
#include "game/state/my_global_values.h"

void bindHandOverStatics() {
    eng::Statics::bind("MainMenu.levelNo", HandOver::levelNo);
    eng::Statics::bind("MainMenu.mode", HandOver::mode);
    eng::Statics::bind("MainMenu.carNumber", HandOver::carNumber);
    eng::Statics::bind("MyGlobalValues.rewardType", VelornMonetization::MyGlobalValues::rewardType);
}

/*
 * Publishes the instance and exposes the two scene references by name.
 */
#include "game/objects/spike_warning.h"

void SpikeWarning::Start() { publishInstance(); }

void SpikeWarning::reflect(eng::Fields& f) {
    f.field("WarningSound", WarningSound);
    f.field("SpikeWarningtext", SpikeWarningtext);
}

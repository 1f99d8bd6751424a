/*
 * Hides a flag from a sequence that the player truck's entry starts.
 */
#include "game/objects/flag_off.h"

#include "game/objects/object_tags.h"

void FlagOff::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isPlayer(other)) return;
    startSequence(flagSequence());
}

eng::Sequence FlagOff::flagSequence() {
    // The wait adds no delay in seconds; it is what moves the hide out of the entry's frame.
    co_await eng::waitSeconds(0);
    FinishFlag->setActive(false);
}

void FlagOff::reflect(eng::Fields& f) { f.field("FinishFlag", FinishFlag); }

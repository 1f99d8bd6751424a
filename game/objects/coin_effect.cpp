/*
 * Turns a player contact into a timed show and hide, run as a sequence so the trigger callback
 * need not wait.
 */
#include "game/objects/coin_effect.h"

#include "game/objects/object_tags.h"

void CoinEffect::Start() { publishInstance(); }

void CoinEffect::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isPlayer(other)) return;
    startSequence(flashSequence());
}

eng::Sequence CoinEffect::flashSequence() {
    FinishParticles1->setActive(true);
    co_await eng::waitSeconds(kFlashSeconds);
    // Flashes share one object: with contacts at 0 s and 0.3 s, the first flash hides it at 0.4 s,
    // before the second ends at 0.7 s.
    FinishParticles1->setActive(false);
}

void CoinEffect::reflect(eng::Fields& f) {
    f.field("FinishParticles1", FinishParticles1);
    f.field("DiamondPickUpSound", DiamondPickUpSound);
}

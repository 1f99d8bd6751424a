/*
 * Switches an effect on at a player contact; a repeat contact changes nothing visible but logs
 * again.
 */
#include "game/objects/collision_effect.h"

#include "engine/core/log.h"
#include "game/objects/object_tags.h"

void collisionEffect::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isPlayer(other)) return;
    Effect->setActive(true);
    eng::log("Working");
}

void collisionEffect::reflect(eng::Fields& f) { f.field("Effect", Effect); }

#include "game/level/trailer_hitch.h"

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "game/level/player_collision_control.h"
#include "game/objects/collider_script.h"
#include "game/objects/object_tags.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

void TrailerHitch::reflect(eng::Fields& f) {
    f.field("truck", truck);
    f.field("crashGuard", crashGuard);
    f.field("crashHeight", crashHeight);
}

Trailer* TrailerHitch::ownTrailer() const { return getComponent<Trailer>(); }

void TrailerHitch::OnEnable() {
    VehicleController* vc = truck.get();
    Trailer* t = ownTrailer();
    if (!vc || !t) {
        eng::logWarning("TrailerHitch on {} needs a truck and a Trailer", gameObject().path());
        return;
    }
    vc->attachTrailer(*t);
}

void TrailerHitch::OnDisable() {
    VehicleController* vc = truck.get();
    if (!vc) return;
    // Off with its object: the hitch lets go, unless the truck already hauls another one.
    Trailer* hauled = vc->trailer();
    if (!hauled || hauled == ownTrailer()) vc->detachTrailer();
}

void TrailerHitch::FixedUpdate() {
    VehicleController* vc = truck.get();
    Trailer* t = ownTrailer();
    if (!vc || !t) return;
    Trailer* hauled = vc->trailer();
    if (hauled && hauled != t) return;
    if (hauled) {
        const glm::vec3 wheel = vc->transform().transformPoint(vc->hitch);
        const glm::vec3 pin = t->transform().transformPoint(t->kingpin);
        if (glm::length(wheel - pin) <= kMovedGap) return;
    }
    vc->attachTrailer(*t);
}

void TrailerHitch::OnCollisionEnter(eng::Collision& collision) {
    ++strikes_;
    eng::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag(object_tags::kHurdle)) return;
    if (PlayerCollisionControl* script = PlayerCollisionControl::Instance.get())
        script->OnCollisionEnter(collision);
    const float above = transform().inverseTransformPoint(collision.point).y;
    if (ColliderScript* guard = crashGuard.get(); guard && above >= crashHeight)
        guard->OnCollisionEnter(collision);
}

/*
 * Couples a trailer to the truck when its object is enabled and lets go when it is disabled. In
 * between, each physics step checks that the truck still hauls this trailer close to its fifth
 * wheel and couples it again if not, while the frame step copies the truck's light state. Hurdle
 * contacts are passed on to the truck's own scripts.
 */
#include "game/level/trailer_hitch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "game/level/player_collision_control.h"
#include "game/objects/collider_script.h"
#include "game/objects/object_tags.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

using eng::AudioSource;

void TrailerHitch::reflect(eng::Fields& f) {
    f.field("truck", truck);
    f.field("crashGuard", crashGuard);
    f.field("crashHeight", crashHeight);
    f.field("clunk", clunk);
    f.field("hiss", hiss);
    f.field("lights", lights);
    f.field("truckLights", truckLights);
    f.field("landingLegs", landingLegs);
    f.field("legsRaise", legsRaise);
}

Trailer* TrailerHitch::ownTrailer() const { return getComponent<Trailer>(); }

void TrailerHitch::OnEnable() {
    VehicleController* vc = truck.get();
    Trailer* t = ownTrailer();
    if (!vc || !t) {
        eng::logWarning("TrailerHitch on {} needs a truck and a Trailer", gameObject().path());
        return;
    }
    underWay_ = false;
    if (!vc->attachTrailer(*t)) return;
    showCoupling(true);
    if (AudioSource* s = clunk.get()) s->play();
}

void TrailerHitch::showCoupling(bool coupled) {
    eng::GameObject* legs = landingLegs.get();
    if (!legs) return;
    // The standing position is read once, before the legs are first moved; reading it later could
    // take the raised position for the lowered one. Offsets start from it, so repeated calls never
    // add up.
    if (!legsKnown_) {
        legsDown_ = legs->transform().localPosition();
        legsKnown_ = true;
    }
    legs->transform().setLocalPosition(legsDown_ + glm::vec3(0.0f, coupled ? legsRaise : 0.0f, 0.0f));
}

void TrailerHitch::LateUpdate() {
    if (eng::GameObject* own = lights.get()) {
        const eng::GameObject* followed = truckLights.get();
        const bool on = followed && followed->activeInHierarchy();
        if (own->activeSelf() != on) own->setActive(on);
    }
}

void TrailerHitch::OnDisable() {
    VehicleController* vc = truck.get();
    if (!vc) return;
    // Off with its object: the hitch lets go, unless the truck already hauls another one.
    Trailer* hauled = vc->trailer();
    // Also runs when nothing is hauled.
    if (!hauled || hauled == ownTrailer()) vc->detachTrailer();
    showCoupling(false);
}

void TrailerHitch::FixedUpdate() {
    VehicleController* vc = truck.get();
    Trailer* t = ownTrailer();
    if (!vc || !t) return;
    Trailer* hauled = vc->trailer();
    // Another trailer on the truck is left alone, so two hitches do not pull it back and forth.
    if (hauled && hauled != t) return;
    if (hauled) {
        // Under way, then at rest: the air brakes let off.
        const float speed = std::abs(vc->speed());
        if (speed > kUnderWaySpeed) underWay_ = true;
        // Two thresholds keep the hiss from repeating: 2.5 m/s arms it, 0.2 m/s plays it once, and
        // creeping at 1.5 m/s afterwards does not arm it again.
        if (underWay_ && speed < kAtRestSpeed) {
            underWay_ = false;
            if (AudioSource* s = hiss.get()) s->play();
        }
        const glm::vec3 wheel = vc->transform().transformPoint(vc->hitch);
        const glm::vec3 pin = t->transform().transformPoint(t->kingpin);
        if (glm::length(wheel - pin) <= kMovedGap) return;
    }
    // Reached with nothing hauled or a gap above 1 m; a 0.4 m gap has already returned.
    vc->attachTrailer(*t);
}

void TrailerHitch::OnCollisionEnter(eng::Collision& collision) {
    ++strikes_;
    eng::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag(object_tags::kHurdle)) return;
    if (PlayerCollisionControl* script = PlayerCollisionControl::Instance.get())
        script->OnCollisionEnter(collision);
    // Height is measured in the trailer's own frame, so its tilt does not matter. With the limit
    // at 1.7, a contact at 1.2 reaches only the hurdle counter.
    const float above = transform().inverseTransformPoint(collision.point).y;
    if (ColliderScript* guard = crashGuard.get(); guard && above >= crashHeight)
        guard->OnCollisionEnter(collision);
}

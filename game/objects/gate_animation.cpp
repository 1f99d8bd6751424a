/*
 * Plays a gate's own animator on trigger contacts, counting rig parts so that a trailer still
 * inside keeps the gate up.
 */
#include "game/objects/gate_animation.h"

#include "engine/anim/anim.h"
#include "game/objects/object_tags.h"

namespace {

eng::Animator& ownAnimator(const eng::Component& gate) {
    return eng::require(gate.getComponent<eng::Animator>(), "Animator on the gate");
}

}  // namespace

void GateAnimation::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isRig(other)) return;
    if (rigPartsInside_++ > 0) return;
    ownAnimator(*this).play("GateUp");
}

void GateAnimation::OnTriggerExit(eng::Collider& other) {
    if (!object_tags::isRig(other) || rigPartsInside_ == 0) return;
    // With two parts inside, the first exit leaves 1 and returns; the second reaches 0 and lowers
    // the gate.
    if (--rigPartsInside_ > 0) return;
    ownAnimator(*this).play("GateDown");
}

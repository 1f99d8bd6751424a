/*
 * Drives a barrier's sound and two child animators from trigger contacts, using a count of rig
 * parts so that only the first entry and the last exit have an effect.
 */
#include "game/objects/animation_control.h"

#include "engine/anim/anim.h"
#include "game/objects/object_tags.h"

namespace {

// Positions in the barrier's child list, so reordering the children in the scene breaks the
// lookup.
constexpr size_t kAttendant = 0;
constexpr size_t kBoom = 1;

eng::Animator& animatorOfChild(eng::GameObject& barrier, size_t index) {
    return eng::require(barrier.child(index).getComponent<eng::Animator>(),
                        index == kAttendant ? "Animator on the attendant (child 0)"
                                            : "Animator on the boom (child 1)");
}

}  // namespace

void AnimationControl::OnTriggerEnter(eng::Collider& other) {
    if (!object_tags::isRig(other)) return;
    // Truck then trailer take the count from 0 to 1 to 2; only the first finds 0 and goes on.
    if (rigPartsInside_++ > 0) return;
    barrierUp->play();
    animatorOfChild(gameObject(), kAttendant).play("Salute");
    animatorOfChild(gameObject(), kBoom).play("GateUp");
}

void AnimationControl::OnTriggerExit(eng::Collider& other) {
    // An exit with no counted entry is ignored, which keeps the count from going negative.
    if (!object_tags::isRig(other) || rigPartsInside_ == 0) return;
    if (--rigPartsInside_ > 0) return;
    animatorOfChild(gameObject(), kAttendant).play("Idle");
    animatorOfChild(gameObject(), kBoom).play("GateDown");
}

void AnimationControl::reflect(eng::Fields& f) { f.field("barrierUp", barrierUp); }

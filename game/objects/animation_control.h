#pragma once
// A barrier with an attendant. When the player truck enters the volume the barrier sound
// plays, the attendant (first child) salutes and the boom (second child) rises; when the
// truck leaves, the attendant stands at ease and the boom comes down, silently. Each child
// carries an Animator: the attendant with states "Salute" and "Idle", the boom with
// "GateUp" and "GateDown". It counts the parts of the rig inside (truck and trailer): the
// boom rises with the first and comes down only when the last has left.

#include "engine/audio/audio.h"
#include "engine/core/component.h"

class AnimationControl : public eng::Component {
    ENG_COMPONENT(AnimationControl)
public:
    /// Played when the boom rises.
    eng::Ref<eng::AudioSource> barrierUp;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void reflect(eng::Fields& f) override;

private:
    int rigPartsInside_ = 0;
};

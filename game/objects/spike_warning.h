#pragma once
// Marks a spike strip with its warning sound and warning text objects. Contact with the
// truck does nothing of its own: the two objects show and sound by their own set-up in the
// scene (the sign stands beside the strip, the sound plays on its own). Published as
// `SpikeWarning::Instance` when it starts.

#include "engine/core/component.h"
#include "game/state/scene_instance.h"

class SpikeWarning : public eng::Component, public SceneInstance<SpikeWarning> {
    ENG_COMPONENT(SpikeWarning)
public:
    eng::Ref<eng::GameObject> WarningSound;
    eng::Ref<eng::GameObject> SpikeWarningtext;

    void Start() override;
    void reflect(eng::Fields& f) override;
};

#pragma once
// Ends an intro cut-scene: 4.5 s of game time after it starts it shows the guide arrows,
// hands the truck to the driver (dashboard, driving buttons, driving camera view, the
// truck's controls, on-screen buttons, in that order, all in one frame) and switches the
// cut-scene rig, its parent object, off. It runs once per component life: re-activating
// the rig later does not hand over again.

#include "engine/core/component.h"

class CutSceneControl : public eng::Component {
    ENG_COMPONENT(CutSceneControl)
public:
    /// Guide arrows shown when the cut-scene ends.
    eng::Ref<eng::GameObject> Arrows;

    /// From the component's start to the hand-over, game time.
    static constexpr double kCutSceneSeconds = 4.5;

    void Start() override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence handOverSequence();
};

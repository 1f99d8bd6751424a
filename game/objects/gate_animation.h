#pragma once
// A plain gate: its own Animator plays "GateUp" when the player truck enters the volume and
// "GateDown" when the last part of the rig (truck or trailer) has left it.

#include "engine/core/component.h"

class GateAnimation : public eng::Component {
    ENG_COMPONENT(GateAnimation)
public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    int rigPartsInside_ = 0;
};

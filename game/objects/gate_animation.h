#pragma once
// A plain gate: its own Animator plays "GateUp" when the player truck enters the volume and
// "GateDown" when a truck collider leaves it (the first to leave closes it).

#include "engine/core/component.h"

class GateAnimation : public eng::Component {
    ENG_COMPONENT(GateAnimation)
public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

#pragma once
// A vehicle's lamps glow while its lights are on: every model drawn below this component's
// object shows its lamps (the materials that give off light) lit exactly while `lights` is
// active in hierarchy, and switched off otherwise. On the player truck it follows the head
// lights; on a hauled trailer, its tail lights, which follow the truck's.

#include "engine/core/component.h"

class LampGlow : public eng::Component {
    ENG_COMPONENT(LampGlow)
public:
    /// The lights the lamps follow; unset, the lamps stay off.
    eng::Ref<eng::GameObject> lights;

    void LateUpdate() override;
    void reflect(eng::Fields& f) override;

private:
    void show(bool lit);
    bool shown_ = false;
    bool known_ = false;  // whether the renderers were set at all yet
};

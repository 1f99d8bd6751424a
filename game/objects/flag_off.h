#pragma once
// A trigger volume that hides one flag when the player truck drives in, on a frame after
// the entry (never in the entry's own frame).

#include "engine/core/component.h"

class FlagOff : public eng::Component {
    ENG_COMPONENT(FlagOff)
public:
    /// The flag object to hide.
    eng::Ref<eng::GameObject> FinishFlag;

    void OnTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence flagSequence();
};

#pragma once
// Shows an effect object when the player truck touches its trigger volume and writes
// "Working" to the log, at every contact. The effect stays on; the level goes on.

#include "engine/core/component.h"

class collisionEffect : public eng::Component {
    ENG_COMPONENT(collisionEffect)
public:
    /// The effect shown on contact.
    eng::Ref<eng::GameObject> Effect;

    void OnTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Fields& f) override;
};

#pragma once
// Flashes a coin effect for 0.4 s of game time whenever the player truck touches its
// trigger volume; overlapping contacts each run their own flash. Collecting the coin is
// the mission script's business, not this one's. Published as `CoinEffect::Instance`
// when it starts.

#include "engine/core/component.h"
#include "game/state/scene_instance.h"

class CoinEffect : public eng::Component, public SceneInstance<CoinEffect> {
    ENG_COMPONENT(CoinEffect)
public:
    /// The coin effect, shown for `kFlashSeconds` per contact.
    eng::Ref<eng::GameObject> FinishParticles1;
    /// A pick-up sound object wired in the scene; nothing here drives it.
    eng::Ref<eng::GameObject> DiamondPickUpSound;

    static constexpr double kFlashSeconds = 0.4;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence flashSequence();
};

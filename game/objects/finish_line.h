#pragma once
// The finish line: a trigger volume at the end of a course. When the player truck drives
// in, the game slows to a fifth for 0.05 s of game time (about 0.25 s of real time), then
// the truck is frozen where it stands, normal speed returns, the winning music, particles
// and flag come on, and 2.5 s later the level is complete. Every entry by the truck runs
// its own finish. Published as `FinishLine::Instance` when it starts.

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "game/state/scene_instance.h"

class FinishLine : public eng::Component, public SceneInstance<FinishLine> {
    ENG_COMPONENT(FinishLine)
public:
    // --- scene fields, in declared order ----------------------------------------------
    /// Particle effect of the finish; inactive until then.
    eng::Ref<eng::GameObject> FinishParticles;
    /// Finish flag; inactive until then.
    eng::Ref<eng::GameObject> Flag;
    eng::Ref<eng::AudioSource> WinningMusic;

    /// Time scale of the slow-motion moment, and how long it lasts in game time.
    static constexpr float kSlowMotionScale = 0.2f;
    static constexpr double kSlowMotionSeconds = 0.05;
    /// From the celebration to LevelComplete, game time.
    static constexpr double kCelebrationSeconds = 2.5;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence finishSequence();
};

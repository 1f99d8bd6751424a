#pragma once
// Fails the level when its object crashes into an obstacle tagged "Hurdle" (a solid
// collision; a trigger never counts): the on-screen controls go, the truck is frozen, the
// finish camera cuts in, the first two sparks show, the explosion sounds, and 3 s of game
// time later the level fails. The driving controls themselves stay as they were. Every
// crash runs its own sequence.

#include "engine/audio/audio.h"
#include "engine/core/component.h"

#include <vector>

class ColliderScript : public eng::Component {
    ENG_COMPONENT(ColliderScript)
public:
    // --- scene fields, in declared order ----------------------------------------------
    /// Spark effects; entries 0 and 1 come on at a crash, so at least two.
    std::vector<eng::Ref<eng::GameObject>> Spark;
    /// A wrecked-truck object wired in the scene; nothing here drives it.
    eng::Ref<eng::GameObject> LevelFailedTruck;
    /// Explosion played at a crash.
    eng::Ref<eng::AudioSource> BombSound;

    /// From the crash to LevelFail, game time.
    static constexpr double kFailSeconds = 3.0;

    void OnCollisionEnter(eng::Collision& collision) override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence crashSequence();
};

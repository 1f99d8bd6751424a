#pragma once
// A water trigger volume. When the player truck drives in, the crash sound plays, the
// driver loses the dashboard, the driving buttons, the truck's controls and the on-screen
// buttons (the driving camera stays on), the truck is frozen where it entered, and 3 s of
// game time later the level fails. Every entry runs its own sequence.

#include "engine/core/component.h"

class WaterScript : public eng::Component {
    ENG_COMPONENT(WaterScript)
public:
    /// From the entry to LevelFail, game time.
    static constexpr double kFailSeconds = 3.0;

    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Sequence sinkSequence();
};

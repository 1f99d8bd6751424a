#pragma once
// The "Replay" buttons of the level's completion and fail panels: a press asks whoever plays
// the game in a window to play the attempt back from its start. The level itself does nothing
// more; a run with no window to show a replay in leaves the request unanswered.

#include "engine/core/component.h"

class ReplayRequest : public eng::Component {
    ENG_COMPONENT(ReplayRequest)
public:
    /// Bound to the panels' "Replay" buttons: logs "Replay requested" and leaves the request
    /// for `takeRequest`.
    void Replay();

    /// True once after a press of "Replay" (and clears it).
    static bool takeRequest();

    void reflect(eng::Fields& f) override;
};

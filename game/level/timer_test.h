#pragma once
// The level countdown: every level has a time limit by level number (the same in both
// modes); the remaining time shows as mm:ss and the level fails through
// `GamePlay::LevelFail` when it runs out. It holds while the pause panel shows and stops
// once the level is completed; after a failure it runs on below zero. It also shows the
// level number.

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"

#include <optional>
#include <string>

class TimerTest : public eng::Component {
    ENG_COMPONENT(TimerTest)
public:
    /// Remaining time display; at start it briefly holds the limit in whole seconds.
    eng::Ref<eng::Text> levelTime;
    /// Level number display.
    eng::Ref<eng::Text> levelNo;
    /// Remaining time in seconds of scaled game time.
    float timer = 0.0f;
    /// Whole minutes of `timer` (floor), recomputed every frame.
    float timerMinuts = 0.0f;
    /// Whole seconds of `timer` within its minute, recomputed every frame.
    float timerSeconds = 0.0f;

    /// The limit of a level number as the label text ("200" for level 1); none for a level
    /// without a limit (the label then keeps its scene text).
    static std::optional<std::string> limitText(int levelNo);
    /// A whole number in the "00" pattern: at least two digits, the sign in front ("03",
    /// "-01", "120").
    static std::string twoDigits(float wholeValue);

    /// Writes the limit of the current level into `levelTime`.
    void LevelsTimer();

    void Start() override;
    void Update() override;
    void reflect(eng::Fields& f) override;

private:
    /// The expiry: time scale 0, `GamePlay::LevelFail`, then a 2.1 s wait.
    eng::Sequence loadFail();

    std::string str;
    bool isTimer = false;
    // The countdown in ticks, so that sums of frame steps are exact and the expiry falls
    // on the frame the limit is reached; `timer` mirrors it in seconds.
    eng::Ticks remaining_ = 0;
};

#pragma once
// Takes the level's briefing line off the screen: its text label shows for `showSeconds` of
// game time from the level's start and never while the pause, fail or completion panel of
// the level shows. The line's text is left to whatever writes it (the typewriter).

#include "engine/core/component.h"
#include "engine/ui/ui.h"

class BriefingFade : public eng::Component {
    ENG_COMPONENT(BriefingFade)
public:
    /// Seconds of game time the line stays on screen.
    float showSeconds = 8.0f;

    /// Game time since the level started.
    float shownFor() const { return shownFor_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void reflect(eng::Fields& f) override;

private:
    float shownFor_ = 0.0f;
    eng::Ref<eng::Text> label_;
};

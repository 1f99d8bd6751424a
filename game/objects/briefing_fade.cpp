/*
 * Adds up frame time and switches the label to match, once per frame after the ordinary updates.
 */
#include "game/objects/briefing_fade.h"

#include "engine/core/time.h"
#include "game/level/goal_pointer.h"

void BriefingFade::Awake() { label_ = getComponent<eng::Text>(); }

void BriefingFade::Start() { shownFor_ = 0.0f; }

void BriefingFade::LateUpdate() {
    shownFor_ += eng::Time::deltaTime();
    const bool visible = shownFor_ < showSeconds && !GoalPointer::levelPanelShown();
    // Written only on a change; a missing label is tolerated.
    if (label_ && label_->enabled() != visible) label_->setEnabled(visible);
}

void BriefingFade::reflect(eng::Fields& f) { f.field("showSeconds", showSeconds); }

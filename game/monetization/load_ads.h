#pragma once
// An ad panel: activating its object shows an interstitial (after the facade's loading
// panel) and a medium rectangle; deactivating it hides the rectangle. It does not check the
// no-ads flag itself: the checks along the facade's path apply.

#include "engine/core/component.h"

class LoadAds : public eng::Component {
    ENG_COMPONENT(LoadAds)
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Sequence panelSequence();
};

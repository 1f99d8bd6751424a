#pragma once
// The rewarded-video button and reward listener. `ShowRewarded` asks for a rewarded video
// (primary network if ready, else secondary) unless there is no facade or ads were removed.
// While its object is enabled it listens on `MyPkgManager::GiveEarnedReward`; the reward is
// a log line chosen by `MyGlobalValues::rewardType`, and changes no coins and no progress.

#include "engine/core/component.h"

#include <string>

class NewBehaviourScript : public eng::Component {
    ENG_COMPONENT(NewBehaviourScript)
public:
    void reflect(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowRewarded();
    /// The reward listener; `networkName` ("admob" or "unity") is not used.
    void GiveEarnedReward(std::string networkName);
};

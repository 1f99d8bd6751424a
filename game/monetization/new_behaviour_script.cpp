/*
 * Requests a rewarded video and, separately, reacts when a reward arrives. The two halves meet
 * only in `MyGlobalValues::rewardType`: the request writes it and the listener reads it later.
 */
#include "game/monetization/new_behaviour_script.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/monetization/my_pkg_manager.h"
#include "game/state/my_global_values.h"
#include "game/state/pref_keys.h"

using VelornMonetization::MyGlobalValues;
using VelornMonetization::MyPkgManager;

void NewBehaviourScript::reflect(eng::Fields& f) {
    f.op("ShowRewarded", &NewBehaviourScript::ShowRewarded)
        .op("GiveEarnedReward", &NewBehaviourScript::GiveEarnedReward);
}

void NewBehaviourScript::OnEnable() {
    MyPkgManager::GiveEarnedReward.add(*this, &NewBehaviourScript::GiveEarnedReward);
}

// Mirrors OnEnable: the same object and operation must be named, so that the static listener list,
// which outlives this component, drops the entry.
void NewBehaviourScript::OnDisable() {
    MyPkgManager::GiveEarnedReward.remove(*this, &NewBehaviourScript::GiveEarnedReward);
}

void NewBehaviourScript::ShowRewarded() {
    MyPkgManager* facade = MyPkgManager::Instance.get();
    if (!facade || eng::Prefs::getInt(PrefKeys::RemoveAds) != 0) return;
    // Written before the request, because the listener is handed only a network name and picks its
    // branch from this value.
    MyGlobalValues::rewardType = "doublecoin";
    facade->ShowRewardedAdmobElseUnity("doublecoin");
}

// By value: MyPkgManager::GiveEarnedReward (a ListenerList<std::string>) takes operations of
// exactly this signature.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void NewBehaviourScript::GiveEarnedReward(std::string) {
    if (MyGlobalValues::rewardType == "doublecoin") {
        eng::log("double coin");
        return;
    }
    // Any other value passes both tests and logs nothing.
    if (MyGlobalValues::rewardType == "skiplvl") eng::log(" coin");
}

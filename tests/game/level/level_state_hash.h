#pragma once
// The state digest of the determinism tests: the one the replays check (app/automation/state_hash.h).

#include "app/automation/state_hash.h"

namespace level_testing {

using app::hashLevelState;
using app::hashRigidBodies;
using app::LevelStateHash;
using app::StateHasher;

}  // namespace level_testing

#pragma once
// The network reachability a run starts with, so a player can try the game offline:
// `--network none|carrier|lan` on the command line, else the environment value
// TRUCK_NETWORK, else the platform default (reachable via a local area network).

#include "engine/core/application.h"
#include "engine/core/result.h"

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kNetworkEnvironment = "TRUCK_NETWORK";

/// The reachability chosen by `flag` (empty: not given) or else `environment` (null or
/// empty: not set); nullopt when nothing is chosen. A word other than none, carrier or lan
/// fails, naming where it came from.
[[nodiscard]] eng::Result<std::optional<eng::NetworkReachability>>
chosenReachability(const std::string& flag, const char* environment);

}  // namespace app

#pragma once
// The network reachability a run starts with, so a player can try the game offline:
// `--network none|carrier|lan` on the command line, else the environment value
// TRUCK_NETWORK, else the platform default (reachable via a local area network).

#include "engine/core/application.h"

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kNetworkEnvironment = "TRUCK_NETWORK";

/// The reachability chosen by `flag` (empty: not given) or else `environment` (null or
/// empty: not set). Nothing chosen: nullopt. A word other than none, carrier or lan sets
/// `error`, naming where it came from, and returns nullopt.
std::optional<eng::NetworkReachability> chosenReachability(const std::string& flag, const char* environment,
                                                           std::string& error);

}  // namespace app

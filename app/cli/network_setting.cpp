/*
 * Settles the starting network reachability from two sources, reading the environment word only
 * when the flag is empty.
 */
#include "app/cli/network_setting.h"

#include <fmt/format.h>

namespace app {

eng::Result<std::optional<eng::NetworkReachability>> chosenReachability(const std::string& flag,
                                                                        const char* environment) {
    // Remembered so that a failure can name the source the bad word came from.
    const bool fromFlag = !flag.empty();
    const std::string word = fromFlag ? flag : (environment ? environment : "");
    if (word.empty()) return std::optional<eng::NetworkReachability>();
    if (auto r = eng::parseReachability(word)) return r;
    return eng::fail(fmt::format("{}: unknown network '{}' (none, carrier or lan)",
                                 fromFlag ? std::string("--network") : std::string(kNetworkEnvironment),
                                 word));
}

}  // namespace app

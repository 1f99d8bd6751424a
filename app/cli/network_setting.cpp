#include "app/cli/network_setting.h"

#include <fmt/format.h>

namespace app {

std::optional<eng::NetworkReachability> chosenReachability(const std::string& flag, const char* environment,
                                                           std::string& error) {
    const bool fromFlag = !flag.empty();
    const std::string word = fromFlag ? flag : (environment ? environment : "");
    if (word.empty()) return std::nullopt;
    if (auto r = eng::parseReachability(word)) return r;
    error = fmt::format("{}: unknown network '{}' (none, carrier or lan)",
                        fromFlag ? std::string("--network") : std::string(kNetworkEnvironment), word);
    return std::nullopt;
}

}  // namespace app

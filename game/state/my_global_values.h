#pragma once
// Run-long values of the ad layer.

#include <string>

namespace VelornMonetization {

struct MyGlobalValues {
    /// The kind of reward the rewarded video being shown will grant: "doublecoin" or
    /// "skiplvl". The initial "doublecoins" (with the final s) matches neither kind.
    static inline std::string rewardType = "doublecoins";
};

}  // namespace VelornMonetization

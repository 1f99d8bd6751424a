#pragma once
// The game's synthesised sounds, by the clip name the scenes play them under.

#include "tools/soundgen/synth.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct Recipe {
    /// Clip name: the file is <name>.wav in content/sounds/.
    std::string name;
    std::function<Track()> make;
};

/// Barrier motor, explosion, spike warning beeps and the winning jingle.
const std::vector<Recipe>& recipes();

}  // namespace soundgen

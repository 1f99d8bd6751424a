/*
 * Keeps the stored control value and the vehicle input mode in step, since apply writes both.
 * toggledFrom only computes a choice; the caller passes it to apply.
 */
#include "game/state/control_scheme.h"

#include "engine/prefs/prefs.h"
#include "game/state/controller_mode.h"
#include "game/state/pref_keys.h"

namespace ControlSchemes {

void apply(ControlScheme scheme) {
    eng::Prefs::setInt(PrefKeys::Control, static_cast<int>(scheme));
    // Mapped by name, not cast: the wheel is stored as 1 but its mode is 2.
    selectControllerMode(scheme == ControlScheme::SteeringWheel ? ControllerMode::SteeringWheel
                                                                : ControllerMode::TouchScreen);
}

std::optional<ControlScheme> toggledFrom(int storedValue) {
    if (storedValue == 0) return ControlScheme::SteeringWheel;
    if (storedValue == 1) return ControlScheme::Arrows;
    return std::nullopt;
}

int stored() { return eng::Prefs::getInt(PrefKeys::Control); }

}  // namespace ControlSchemes

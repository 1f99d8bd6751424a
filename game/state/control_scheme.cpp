#include "game/state/control_scheme.h"

#include "engine/prefs/prefs.h"
#include "game/state/controller_mode.h"
#include "game/state/pref_keys.h"

namespace DrivingControls {

void apply(DrivingControl control) {
    eng::Prefs::setInt(PrefKeys::Control, static_cast<int>(control));
    selectControllerMode(control == DrivingControl::SteeringWheel ? ControllerMode::SteeringWheel
                                                                  : ControllerMode::TouchScreen);
}

std::optional<DrivingControl> toggledFrom(int storedValue) {
    if (storedValue == 0) return DrivingControl::SteeringWheel;
    if (storedValue == 1) return DrivingControl::Arrows;
    return std::nullopt;
}

int stored() { return eng::Prefs::getInt(PrefKeys::Control); }

}  // namespace DrivingControls

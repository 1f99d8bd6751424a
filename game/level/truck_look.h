#pragma once
// The one algorithm behind the three look routines: a truck body takes the material of the
// chosen truck (MainMenu.carNumber k selects element k − 1) and that truck's design object is
// shown. Other designs are not touched; they are inactive in the scene.

#include "engine/core/object.h"
#include "engine/render/render.h"

#include <vector>

namespace TruckLook {

/// Each look routine waits this long (scaled seconds) before it applies the look.
inline constexpr double kDelaySeconds = 0.01;

/// The array index of truck `carNumber` (1 to 4), or -1 for any other value.
int truckIndex(int carNumber);

/// With k = MainMenu.carNumber in 1 to 4: `body` gets materials[k − 1] and designs[k − 1]
/// is activated (when that design draws a model of its own, `body`'s renderer is switched
/// off, so the chosen truck's model replaces the default one); any other k changes nothing. The field names
/// appear in errors. `body` is resolved only when there is a look to apply.
void apply(const eng::Ref<eng::MeshRenderer>& body, const std::vector<eng::Ref<eng::Material>>& materials,
           const char* materialsField, const std::vector<eng::Ref<eng::GameObject>>& designs,
           const char* designsField);

}  // namespace TruckLook

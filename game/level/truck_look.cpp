#include "game/level/truck_look.h"

#include "engine/core/game_object.h"
#include "game/level/level_arrays.h"
#include "game/state/hand_over.h"

namespace TruckLook {

int truckIndex(int carNumber) { return carNumber >= 1 && carNumber <= 4 ? carNumber - 1 : -1; }

void apply(const eng::Ref<eng::MeshRenderer>& body, const std::vector<eng::Ref<eng::Material>>& materials,
           const char* materialsField, const std::vector<eng::Ref<eng::GameObject>>& designs,
           const char* designsField) {
    const int k = truckIndex(HandOver::carNumber);
    if (k < 0) return;
    const auto i = static_cast<size_t>(k);
    body->setMaterial(&level_detail::element(materials, i, materialsField));
    eng::GameObject& design = level_detail::element(designs, i, designsField);
    design.setActive(true);
    // A design that draws a truck model of its own stands in for the body's default one.
    if (const auto* own = design.getComponent<eng::MeshRenderer>(); own && own->model())
        body->setEnabled(false);
}

}  // namespace TruckLook

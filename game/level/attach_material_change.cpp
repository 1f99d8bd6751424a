/*
 * Start fetches the renderer, then a delayed sequence hands it and both truck lists to TruckLook.
 */
#include "game/level/attach_material_change.h"

#include "game/level/truck_look.h"

namespace {
// Matches the showroom's four positions: carNumber 4 uses index 3.
constexpr size_t kTrucks = 4;
}

void AttachMaterialChange::Start() {
    Body = getComponent<eng::MeshRenderer>();
    startSequence(TruckChange());
}

eng::Sequence AttachMaterialChange::TruckChange() {
    co_await eng::waitSeconds(TruckLook::kDelaySeconds);
    TruckLook::apply(Body, TruckMat, "TruckMat", TruckDesign, "TruckDesign");
}

void AttachMaterialChange::reflect(eng::Fields& f) {
    f.field("TruckDesign", TruckDesign, {.minLength = kTrucks});
    f.field("TruckMat", TruckMat, {.minLength = kTrucks});
}

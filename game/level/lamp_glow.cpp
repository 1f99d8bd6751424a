#include "game/level/lamp_glow.h"

#include "engine/core/game_object.h"
#include "engine/render/render.h"

namespace {

void setLamps(const eng::GameObject& object, bool lit) {
    for (eng::MeshRenderer* renderer : object.getComponents<eng::MeshRenderer>()) renderer->setLampsLit(lit);
    object.forEachChild([lit](const eng::GameObject& child) { setLamps(child, lit); });
}

}  // namespace

void LampGlow::reflect(eng::Fields& f) { f.field("lights", lights); }

void LampGlow::LateUpdate() {
    const eng::GameObject* followed = lights.get();
    show(followed && followed->activeInHierarchy());
}

void LampGlow::show(bool lit) {
    // Set again only on a change: the walk covers every part of the vehicle.
    if (known_ && shown_ == lit) return;
    setLamps(gameObject(), lit);
    shown_ = lit;
    known_ = true;
}

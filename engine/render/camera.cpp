/*
 * Picks the camera to draw with: the active, enabled one with the greatest depth, or null if there
 * is none. On equal depth the first one met stays, since the comparison is strict.
 */
#include "engine/render/render.h"

namespace eng {

Camera* Camera::rendering(const Engine& engine) {
    Camera* best = nullptr;
    for (Component* c : engine.allComponents(false)) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (!camera || !camera->isActiveAndEnabled()) continue;
        if (!best || camera->depth() > best->depth()) best = camera;
    }
    return best;
}

void Camera::reflect(Fields& f) {
    f.field("depth", depth_);
    f.field("fieldOfView", fieldOfView_);
    f.field("nearClip", nearClip_);
    f.field("farClip", farClip_);
}

}  // namespace eng

#pragma once
// Keeps its object turned towards a target every frame, after everything has moved: the
// cameras that look on during cut-scenes, filling views and the finish.

#include "engine/core/component.h"

#include <glm/glm.hpp>

class LookAtTarget : public eng::Component {
    ENG_COMPONENT(LookAtTarget)
public:
    /// The object looked at.
    eng::Ref<eng::GameObject> target;
    /// Added to the target's position (metres, world space): look above its pivot.
    glm::vec3 offset{0.0f};

    /// The world rotation that looks from `from` to `to` with world up kept upright.
    static glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to);

    void LateUpdate() override;
    void reflect(eng::Fields& f) override;
};

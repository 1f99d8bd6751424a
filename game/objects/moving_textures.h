#pragma once
// Scrolls the main texture ("_MainTex") of its object's mesh renderer: every frame the
// offset is set to (T × speed, 0), T the scaled game time since start, so the scroll
// follows the time scale and every surface with the same speed moves in step. Only this
// renderer's own material instance changes, never the shared material.

#include "engine/core/component.h"

class MovingTextures : public eng::Component {
    ENG_COMPONENT(MovingTextures)
public:
    /// Texture widths per second of game time; negative scrolls the other way.
    float speed = 0.0f;

    void Update() override;
    void reflect(eng::Fields& f) override;
};

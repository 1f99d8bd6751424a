#pragma once
// Spins its object about its own axes at `speed` degrees per second of game time: each
// frame about x, then y, then z, each from the orientation the one before left. Published
// as `ObjectRotation::Instance` when it starts.

#include "engine/core/component.h"
#include "game/state/scene_instance.h"

class ObjectRotation : public eng::Component, public SceneInstance<ObjectRotation> {
    ENG_COMPONENT(ObjectRotation)
public:
    /// Degrees per second of game time.
    float speed = 0.0f;
    /// Spin about the object's own x, y and z axes.
    bool x = false;
    bool y = false;
    bool z = false;

    void Start() override;
    void Update() override;
    void reflect(eng::Fields& f) override;
};

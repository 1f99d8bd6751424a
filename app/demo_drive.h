#pragma once
// A stand-in for the start-up scene until the real one exists: moves its object round a
// circle and logs its progress once a second, so a headless run shows something happening.

#include "engine/core/core.h"

class DemoDrive final : public eng::Component {
    ENG_COMPONENT(DemoDrive)
public:
    float speed = 10.0f;   ///< metres per second
    float radius = 40.0f;  ///< metres

    void reflect(eng::Fields& f) override { f.field("speed", speed).field("radius", radius); }
    void Update() override;

private:
    float distance_ = 0.0f;
    int lastReported_ = 0;
};

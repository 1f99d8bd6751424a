/*
 * Turns the object a little each frame, about whichever axes are switched on.
 */
#include "game/objects/object_rotation.h"

#include "engine/core/time.h"

void ObjectRotation::Start() { publishInstance(); }

void ObjectRotation::Update() {
    // At a speed of 90 and a frame of 0.02 s this is 1.8 degrees. Each enabled axis gets the full
    // angle, not a share of it.
    const float d = speed * eng::Time::deltaTime();
    if (x) transform().rotate({1.0f, 0.0f, 0.0f}, d);
    if (y) transform().rotate({0.0f, 1.0f, 0.0f}, d);
    if (z) transform().rotate({0.0f, 0.0f, 1.0f}, d);
}

void ObjectRotation::reflect(eng::Fields& f) {
    f.field("speed", speed);
    f.field("x", x);
    f.field("y", y);
    f.field("z", z);
}

#pragma once
// The hall a mode 2 yard stands in: walls from the top of the yard's barrier up to the eaves,
// a roof over the whole ground, steel trusses under it and lamps hanging from them, and a
// rain shelter filling it. Only looks: nothing here collides, so the yard drives as it did
// in the open.

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

namespace levelgen {

/// Height of the hall's eaves above the floor, metres: above the highest chase camera.
inline constexpr float kHallHeight = 16.0f;

/// Adds the "Hall" object over the ground of `c`, its walls standing on a barrier
/// `barrierHeight` metres high.
void placeHall(Obj& level, const Course& c, float barrierHeight);

}  // namespace levelgen

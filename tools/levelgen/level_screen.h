#pragma once
// The level screen: the canvas of the level scene with the driving controls, the dashboard,
// the timer, the hit counter, the mode panels and the pause, failure and completion panels.
//
// Positions are canvas pixels on the 1280x720 reference (x right, y down), relative to the
// parent. Top centre: timer and level number; top right: pause and the control switch;
// top left: the mode and the hit counter; bottom centre: the dashboard; bottom corners: the
// on-screen controls (arrows or wheel on the left, brake, gas and horn on the right). The
// pause, failure and completion panels sit in the middle.

#include "tools/levelgen/scene_objects.h"

namespace levelgen {

/// The "/Canvas" object.
Obj canvas();

}  // namespace levelgen

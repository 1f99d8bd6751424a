#pragma once
// The physics module in one include: rigid bodies, colliders, joints, the world and its
// contact events. Built on a rigid-body library that stays behind this interface.

#include "engine/physics/ball_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

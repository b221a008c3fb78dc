#pragma once

#include <limits>

#include "platform/RaycastHit.h"
#include "platform/Vector3.h"

namespace od::Physics {

// Casts a ray from `origin` along `direction` (any length) and reports the nearest collider
// within `maxDistance` metres. A ray that starts inside a collider does not hit that collider.
// Trigger colliders are hit unless `hitTriggers` is false. A zero direction hits nothing.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = true);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers = true);

// m/s², (0, -9.81, 0).
Vector3 gravity();

}  // namespace od::Physics

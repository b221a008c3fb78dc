#pragma once

#include "platform/Vector3.h"

namespace od {

class Collider;

// One point where two colliders touch, as seen by the receiver of a collision notification.
struct ContactPoint {
    Vector3 point{};   // world space
    Vector3 normal{};  // unit, from the other collider towards the receiving one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // m, negative while the colliders overlap
};

}  // namespace od

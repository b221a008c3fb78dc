#pragma once

#include "platform/Vector3.h"

namespace od {

class Collider;
class RigidBody;
class Transform;

// The nearest collider a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};                 // world space
    Vector3 normal{};                // unit surface normal at point, facing the ray's origin side
    float distance = 0;              // m from the ray's origin to point
    Transform* transform = nullptr;  // of the collider's object
    RigidBody* rigidbody = nullptr;  // the collider's body, or nullptr for a static collider
};

}  // namespace od

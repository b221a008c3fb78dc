#pragma once

#include <vector>

#include "platform/ContactPoint.h"
#include "platform/Vector3.h"

namespace od {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// What a collision-entry notification tells its receiver about the other side. The pointers
// are valid for the duration of the notification.
struct Collision {
    SceneObject* gameObject = nullptr;  // the other body's object, or the other collider's
    Collider* collider = nullptr;       // the other collider
    RigidBody* rigidbody = nullptr;     // the other body, or nullptr for a static collider
    Transform* transform = nullptr;     // of gameObject
    // m/s: velocity of the other body minus that of the receiver, as they met.
    Vector3 relativeVelocity{};
    std::vector<ContactPoint> contacts;  // world space; index 0 is the first contact

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

}  // namespace od

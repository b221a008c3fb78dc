/*
 * Static functions that hand out references to private fields of colliders and bodies, so a write
 * through them lands in the component itself and nothing else is told of it.
 */
#pragma once

// The physics world's view of the bookkeeping that the platform's physics classes keep private.

#include "platform/Collider.h"
#include "platform/RigidBody.h"

namespace od {

struct ColliderAccess {
    static std::uint32_t& Slot(Collider& c) { return c.slot_; }
    // A const collider gives its slot by value, so it can be read but not reassigned.
    static std::uint32_t Slot(const Collider& c) { return c.slot_; }
};

// The references point into the body component and must not outlive it.
struct RigidBodyAccess {
    static std::uint32_t& Slot(RigidBody& b) { return b.slot_; }
    static Vector3& Velocity(RigidBody& b) { return b.velocity_; }
    static Vector3& AngularVelocity(RigidBody& b) { return b.angularVelocity_; }
    static Vector3& Force(RigidBody& b) { return b.force_; }
    static Vector3& Torque(RigidBody& b) { return b.torque_; }
    static Vector3& Impulse(RigidBody& b) { return b.impulse_; }
    static Vector3& AngularImpulse(RigidBody& b) { return b.angularImpulse_; }
    static Vector3& AngularVelocityChange(RigidBody& b) { return b.angularVelocityChange_; }
    // Target and flag are separate fields: writing a target leaves MovesToPosition or
    // MovesToRotation as it was.
    static Vector3& MoveTarget(RigidBody& b) { return b.movePosition_; }
    static Quaternion& MoveRotationTarget(RigidBody& b) { return b.moveRotation_; }
    static bool& MovesToPosition(RigidBody& b) { return b.moveToPosition_; }
    static bool& MovesToRotation(RigidBody& b) { return b.moveToRotation_; }
    static bool& VelocitySet(RigidBody& b) { return b.velocitySet_; }
    static bool& AngularVelocitySet(RigidBody& b) { return b.angularVelocitySet_; }
    static bool& WakeRequested(RigidBody& b) { return b.wakeRequested_; }
    static bool& Sleeping(RigidBody& b) { return b.sleeping_; }
    static bool& Parked(RigidBody& b) { return b.parked_; }
};

}  // namespace od

#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PoseStamp.h"
#include "platform/RigidBody.h"

namespace od::engine {

struct ColliderRecord;

// The physics world's state for one rigid body. It outlives the body's hiding (so code that
// holds the Bullet body keeps a valid one) and goes when the component is destroyed.
struct BodyRecord {
    RigidBody* body = nullptr;
    const Transform* transform = nullptr;  // its object's, for its whole life
    HandleId handle;
    std::uint32_t slot = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> members;  // by child index of the compound
    std::vector<ColliderRecord*> riders;   // their own objects riding along, in joining order

    bool live = false;     // shown and not hidden since
    bool inWorld = false;  // added to the Bullet world
    // Asleep and taken out of the Bullet world, its bounds kept among the parked (see
    // PhysicsParking.cpp); it comes back, still asleep, when anything could wake it.
    bool parked = false;
    btDbvtNode* parkedLeaf = nullptr;
    std::size_t parkedAt = 0;  // its place among the parked
    // Back from parking and not awake at the start of a step since: Bullet has not looked at
    // its contacts again, so they are as they were when it was parked.
    bool restored = false;
    bool pinned = false;  // handed to code that drives the Bullet body itself: never parked
    bool dirty = true;     // shape, mass or kind must be rebuilt before the next step

    // The settings the Bullet body was built with.
    float mass = 0;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = false;
    bool isKinematic = false;
    bool freezeRotation = false;

    PoseStamp pose;              // its transform as last pushed or written
    btVector3 velocityBefore;    // at the start of the current step
    bool movedThisStep = false;  // teleported or swept by MovePosition before the step
    bool activeAtStep = true;    // awake when the current (or last) step began
};

}  // namespace od::engine

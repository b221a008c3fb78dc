#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PoseStamp.h"
#include "platform/Collider.h"

namespace od::engine {

struct BodyRecord;

// How a collider takes part: on its own (static), inside its body's shape, or as an object of
// its own that rides along with its body (triggers, and hollow meshes on kinematic bodies,
// which a body's shape cannot hold).
enum class ColliderRole { Unplaced, Static, Member, Rider };

// The physics world's state for one live collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // its object's, for its whole life
    HandleId handle;
    std::uint32_t slot = 0;
    // Grows with every joining, so a collider shown again counts as a new partner in pairs
    // and pairs sort in the order their colliders joined.
    std::uint64_t seq = 0;
    ColliderType type = ColliderType::Box;
    CookedMesh cooked;  // mesh colliders: the mesh as it was on joining

    ColliderRole role = ColliderRole::Unplaced;
    BodyRecord* owner = nullptr;
    std::uint64_t ownerEpoch = 0;  // the physics world's body epoch when owner was looked up
    std::uint64_t chainVersion = 0;  // its transform's world pose version then
    ShapeParams params;
    BuiltShape built;
    // Static and rider colliders: their own collision object.
    std::unique_ptr<btCollisionObject> object;
    // Members and riders: the pose relative to the body (centre included). Static colliders:
    // the world pose of the object (the centre goes on top).
    btTransform placement = btTransform::getIdentity();
    PoseStamp pose;             // static colliders: their transform as last pushed
    bool onBodyObject = false;  // members and riders: sits on the body's own object
};

}  // namespace od::engine

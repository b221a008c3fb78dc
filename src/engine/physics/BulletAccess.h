#pragma once

// For engine code that must work with Bullet objects directly (the vehicle package's ray-cast
// vehicle): the Bullet world of a PhysicsWorld and the Bullet body of a RigidBody.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace od {
class Collider;
}

namespace od::engine {

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world);

// The Bullet body behind `body`, built now if it is live but not built yet; nullptr when the
// body is not live. It stays the same object until the component is destroyed.
btRigidBody* BulletBodyOf(PhysicsWorld& world, RigidBody& body);

// Whether a Bullet collision object is one of this world's (and not, say, a vehicle's wheel).
bool IsPhysicsObject(const btCollisionObject& object);
// The collider a Bullet object stands for: a static collider, or a body's only collider;
// nullptr for a body of several colliders (which one is not known here) and foreign objects.
Collider* ColliderOf(PhysicsWorld& world, const btCollisionObject& object);

}  // namespace od::engine

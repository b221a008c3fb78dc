#include "engine/physics/BulletAccess.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace od::engine {

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world) {
    return world.impl().world;
}

btRigidBody* BulletBodyOf(PhysicsWorld& world, RigidBody& body) {
    world.Sync();
    BodyRecord* b = world.impl().Find(body);
    if (!b || !b->live) return nullptr;
    // Its holder steps it and asks its contacts: it stays in the Bullet world.
    b->pinned = true;
    if (b->parked) world.impl().Unpark(*b);
    return b->rb.get();
}

Collider* ColliderOf(PhysicsWorld& world, const btCollisionObject& object) {
    const ColliderRecord* c = world.impl().PartOf(&object, -1);
    return c ? c->collider : nullptr;
}

bool IsPhysicsObject(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyTag || object.getUserIndex() == kColliderTag;
}

}  // namespace od::engine

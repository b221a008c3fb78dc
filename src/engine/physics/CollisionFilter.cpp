/*
 * Lets a broadphase pair through only when each side's mask admits the other's group and the two
 * are not parts of one body.
 */
#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace od::engine {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const int bodyA = oa->getUserIndex2(), bodyB = ob->getUserIndex2();
    // Slot 0 means no body, so two objects that both carry 0 are not taken for parts of one.
    return bodyA == 0 || bodyA != bodyB;
}

}  // namespace od::engine

/*
 * Finds the nearest collider along a ray. The scene's changes are first brought into Bullet, while
 * forces and moves queued for the next step stay queued. One callback then goes through Bullet's
 * world and after it the parked sleepers, so its closest fraction carries over and a parked body
 * wins only when it is nearer. The object and child index of the winner lead back to its collider.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
// Rays of unlimited length stop here.
constexpr float kRayReach = 1e6f;

// The nearest hit, remembering which child of a body's shape it was.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool hitTriggers = true;
    int ignoreBody = 0;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Takes(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Stands in for Bullet's group and mask test. Slots start at 1, so an ignoreBody of 0 ignores
    // nothing.
    bool Takes(const btCollisionObject* o) const {
        if (o->getUserIndex() != kBodyTag && o->getUserIndex() != kColliderTag) return false;
        if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return ignoreBody == 0 || o->getUserIndex2() != ignoreBody;
    }
    // The base class keeps the object and fraction but no child index. Bullet reports a hit only
    // if it is nearer than the one held, so both stay in step.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct ParkedOnRay : btDbvt::ICollide {
    std::vector<const BodyRecord*> found;
    void Process(const btDbvtNode* leaf) override {
        found.push_back(static_cast<const BodyRecord*>(leaf->data));
    }
};
}  // namespace

bool PhysicsWorld::Impl::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                 bool hitTriggers, RaycastHit& hit, const RigidBody* ignore) {
    const float length = direction.magnitude();
    // Negated comparisons, so that NaN is turned away too.
    if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
    Resolve();
    PushPoses(false);
    const float reach = std::min(maxDistance, kRayReach);
    // The direction need not be a unit vector: with (0, 0, 2) and a reach of 10 the factor is 5
    // and the ray ends 10 m away, so a fraction of 0.25 gives a distance of 2.5.
    const Vector3 to = origin + direction * (reach / length);
    RayCallback cb(ToBt(origin), ToBt(to));
    cb.hitTriggers = hitTriggers;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    if (ignore) {
        if (const BodyRecord* b = Find(*ignore)) cb.ignoreBody = static_cast<int>(b->slot);
    }
    world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!parkedBodies.empty()) {
        // The parked sleepers are out of Bullet's world but not out of the scene.
        ParkedOnRay crossed;
        btDbvt::rayTest(parked.m_root, cb.m_rayFromWorld, cb.m_rayToWorld, crossed);
        const btTransform from(btQuaternion::getIdentity(), cb.m_rayFromWorld);
        const btTransform until(btQuaternion::getIdentity(), cb.m_rayToWorld);
        for (const BodyRecord* b : crossed.found) {
            // rayTestSingle does not ask needsCollision, so the filter is applied by hand.
            if (!cb.Takes(b->rb.get())) continue;
            btCollisionWorld::rayTestSingle(from, until, b->rb.get(), b->rb->getCollisionShape(),
                                            b->rb->getWorldTransform(), cb);
        }
    }
    if (!cb.hasHit()) return false;
    const ColliderRecord* c = PartOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit = RaycastHit{};
    hit.collider = c->collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    Vector3 normal = FromBt(cb.m_hitNormalWorld).normalized();
    if (Vector3::Dot(normal, direction) > 0) normal = -normal;
    hit.normal = normal;
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * reach;
    hit.transform = &c->collider->transform();
    hit.rigidbody = c->owner ? c->owner->body : nullptr;
    return true;
}

}  // namespace od::engine

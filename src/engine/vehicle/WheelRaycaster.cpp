#include "engine/vehicle/WheelRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/physics/BulletAccess.h"

namespace od::engine {

namespace {
// Every collision object whose bounds the ray crosses.
struct Gather : btBroadphaseRayCallback {
    Gather(const btVector3& from, const btVector3& to) {
        const btVector3 d = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = d.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

struct Hit {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

// Where the segment from→to (0 at from, 1 at to) enters a box of half extents `h` centred on the
// origin, with the normal of the face it enters by. A segment starting inside never enters.
bool EntersBox(const btVector3& from, const btVector3& to, const btVector3& h, btScalar& fraction,
               btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (from[i] < -h[i] || from[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - from[i]) / d[i];
        btScalar t1 = (h[i] - from[i]) / d[i];
        btScalar s = -1;  // moving up the axis, the segment comes in through the lower face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    return true;
}

// Boxes are met exactly: Bullet's general ray test loses precision on boxes as large as a map's
// ground, which lifts or drops a car by centimetres. Other shapes go through Bullet.
void TestShape(const btCollisionObject& object, const btCollisionShape& shape,
               const btTransform& pose, const btVector3& from, const btVector3& to, Hit& best) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btTransform inverse = pose.inverse();
        btScalar fraction = 1;
        btVector3 normal;
        if (EntersBox(inverse * from, inverse * to, h, fraction, normal) &&
            fraction < best.fraction)
            best = {&object, fraction, pose.getBasis() * normal};
        return;
    }
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            TestShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i),
                      from, to, best);
        return;
    }
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&object), &shape, pose, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
        best = {&object, cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized()};
}
}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    Gather gather(from, to);
    world_.getBroadphase()->rayTest(from, to, gather);
    Hit best;
    for (const btCollisionObject* o : gather.found) {
        if (!IsPhysicsObject(*o)) continue;
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        if (o->getUserIndex2() == ownBody_) continue;
        TestShape(*o, *o->getCollisionShape(), o->getWorldTransform(), from, to, best);
    }
    hits_.push_back(best.object);
    if (!best.object) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, best.fraction);
    result.m_hitNormalInWorld = best.normal;
    result.m_distFraction = best.fraction;
    return const_cast<btCollisionObject*>(best.object);
}

}  // namespace od::engine

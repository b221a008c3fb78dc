#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace od::engine {

// Who may meet whom. Only pairs that can produce a notification or a push are looked at:
// two static colliders never, a kinematic body only with dynamic bodies and triggers, a static
// trigger only with bodies.
namespace Category {
constexpr int kStatic = 1;
constexpr int kStaticTrigger = 2;
constexpr int kKinematic = 4;
constexpr int kBodyTrigger = 8;  // a trigger riding on a dynamic or kinematic body
constexpr int kDynamic = 16;
constexpr int kAll = 31;

constexpr int MaskOf(int category) {
    switch (category) {
        case kStatic:
            return kBodyTrigger | kDynamic;
        case kStaticTrigger:
            return kKinematic | kBodyTrigger | kDynamic;
        case kKinematic:
            return kStaticTrigger | kBodyTrigger | kDynamic;
        default:
            return kAll;
    }
}
}  // namespace Category

// Categories as above, and never two parts of the same body: collision objects carry their
// body's slot in their second user index (0 for static colliders).
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace od::engine

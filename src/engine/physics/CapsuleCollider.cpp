/*
 * Lists a capsule's settings as named fields; `direction` is not checked here, and ParamsOf reads
 * one outside 0 to 2 as y.
 */
#include "platform/CapsuleCollider.h"

#include "platform/Fields.h"

namespace od {

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
    c.Field("isTrigger", &CapsuleCollider::isTrigger);
    c.Field("center", &CapsuleCollider::center);
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
}

}  // namespace od

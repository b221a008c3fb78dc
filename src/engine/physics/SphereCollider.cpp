/*
 * Describes the sphere collider's trigger flag, centre and radius as fields reachable by name.
 */
#include "platform/SphereCollider.h"

#include "platform/Fields.h"

namespace od {

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
    c.Field("isTrigger", &SphereCollider::isTrigger);
    c.Field("center", &SphereCollider::center);
    c.Field("radius", &SphereCollider::radius);
}

}  // namespace od

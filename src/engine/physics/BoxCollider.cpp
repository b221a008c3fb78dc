/*
 * Lists a box collider's trigger flag, centre and size as named fields for the class builder.
 */
#include "platform/BoxCollider.h"

#include "platform/Fields.h"

namespace od {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
    c.Field("isTrigger", &BoxCollider::isTrigger);
    c.Field("center", &BoxCollider::center);
    c.Field("size", &BoxCollider::size);
}

}  // namespace od

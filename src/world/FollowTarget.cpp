#include "world/FollowTarget.h"

#include "platform/Objects.h"

namespace od {

void FollowTarget::OnStart() {
    SceneObject* end = FindWithTag("EndPoint");
    target = end ? &end->transform() : nullptr;
}

void FollowTarget::OnUpdate() {
    // A scene without an end point leaves the pointer as it stands.
    if (target) transform().LookAt(target->position());
}

void FollowTarget::Describe(ClassBuilder<FollowTarget>& c) {
    c.Field("target", &FollowTarget::target);
}

}  // namespace od

#pragma once

#include "platform/Registry.h"

namespace od::engine {

// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody.
void RegisterPhysicsComponents(Registry& registry);

}  // namespace od::engine

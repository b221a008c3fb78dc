/*
 * Adds the physics component classes to the given registry under fixed text names, so that code
 * holding only a name can find the class behind it.
 */
#include "engine/physics/Register.h"

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/MeshCollider.h"
#include "platform/RigidBody.h"
#include "platform/SphereCollider.h"

namespace od::engine {

void RegisterPhysicsComponents(Registry& registry) {
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<MeshCollider>("MeshCollider");
    registry.Add<RigidBody>("RigidBody");
}

}  // namespace od::engine

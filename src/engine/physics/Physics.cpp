/*
 * Passes ray and gravity queries to the current physics world; without one, rays miss and gravity
 * is 9.81 m/s² down.
 */
#include "platform/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace od::Physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
             bool hitTriggers) {
    auto* world = engine::PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, maxDistance, hitTriggers, hit);
}

// Runs the full query and drops the hit details, so both forms agree on what is hit.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, hitTriggers);
}

Vector3 gravity() {
    auto* world = engine::PhysicsWorld::Current();
    return world ? world->gravity() : Vector3{0, -9.81f, 0};
}

}  // namespace od::Physics

/*
 * Enters a collider into the current physics world when shown and takes it out when hidden or
 * destroyed; with no current world these do nothing.
 */
#include "platform/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od {

// Searches from its own object upwards, so the nearest body wins; inactive or disabled bodies are
// passed over.
RigidBody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (RigidBody* body : t->gameObject().GetComponents<RigidBody>())
            if (body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnShown() {
    if (auto* world = engine::PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnHidden() {
    if (auto* world = engine::PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::OnDestroyed() {
    if (auto* world = engine::PhysicsWorld::Current()) world->RemoveCollider(*this);
}

}  // namespace od

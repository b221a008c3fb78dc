/*
 * Makes a football's body dynamic when it enters.
 */
#include "world/items.h"

#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace od {

void items::OnTriggerEntered(Collider& other) {
    SceneObject& ball = other.gameObject();
    if (!ball.CompareTag("football")) return;
    // The body may sit on the ball's object or on a child, so both are looked up.
    if (auto* body = ball.GetComponent<RigidBody>()) body->isKinematic = false;
    if (auto* body = ball.GetComponentInChildren<RigidBody>()) body->isKinematic = false;
}

}  // namespace od

/*
 * Velocity, force, torque and move calls store their request in the body's fields, while
 * setPosition and setRotation write the Transform at once. The calls that store a request also go
 * through Touched, which tells the current PhysicsWorld when the body is parked. The component's
 * own shown, hidden and destroyed events add, remove and forget the body in that world.
 */
#include "platform/RigidBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "platform/Fields.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace od {

// Returns at once unless the body is parked. Without a current world the request simply stays in
// the fields.
void RigidBody::Touched() {
    if (!parked_) return;
    if (auto* world = engine::PhysicsWorld::Current()) world->Touch(*this);
}

void RigidBody::setVelocity(Vector3 v) {
    // The flag marks the value as newly set, so that setting a velocity of zero still counts as a
    // request.
    velocity_ = v;
    velocitySet_ = true;
    Touched();
}

void RigidBody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    Touched();
}

// Calls add up in two sums, force_ and impulse_. The modes that ignore mass are multiplied by it
// to fit the same sums: with mass 2, an Acceleration of 3 adds 6 to force_.
void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    Touched();
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * mass;
            break;
    }
}

// The rotation is read now, so turning the body afterwards does not redirect a force already
// added.
void RigidBody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    Touched();
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        // These two leave the body's inertia out.
        case ForceMode::Acceleration:
            // An acceleration becomes the velocity gained in one fixed step: 10 with a step of
            // 0.02 adds 0.2.
            angularVelocityChange_ += torque * Time::fixedDeltaTime();
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
}

void RigidBody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

// Keeps only the latest target, and unlike setPosition leaves the Transform as it is.
void RigidBody::MovePosition(Vector3 position) {
    movePosition_ = position;
    moveToPosition_ = true;
    Touched();
}

void RigidBody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation;
    moveToRotation_ = true;
    Touched();
}

Vector3 RigidBody::position() const {
    return transform().position();
}
void RigidBody::setPosition(Vector3 p) {
    transform().setPosition(p);
}
Quaternion RigidBody::rotation() const {
    return transform().rotation();
}
void RigidBody::setRotation(Quaternion q) {
    transform().setRotation(q);
}

void RigidBody::WakeUp() {
    wakeRequested_ = true;
    sleeping_ = false;
    Touched();
}

void RigidBody::OnShown() {
    if (auto* world = engine::PhysicsWorld::Current()) world->AddBody(*this);
}

void RigidBody::OnHidden() {
    if (auto* world = engine::PhysicsWorld::Current()) world->RemoveBody(*this);
}

void RigidBody::OnDestroyed() {
    if (auto* world = engine::PhysicsWorld::Current()) world->ForgetBody(*this);
}

void RigidBody::Describe(ClassBuilder<RigidBody>& c) {
    c.Field("mass", &RigidBody::mass);
    c.Field("drag", &RigidBody::drag);
    c.Field("angularDrag", &RigidBody::angularDrag);
    c.Field("useGravity", &RigidBody::useGravity);
    c.Field("isKinematic", &RigidBody::isKinematic);
    c.Field("freezeRotation", &RigidBody::freezeRotation);
}

}  // namespace od

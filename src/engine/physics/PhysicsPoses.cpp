#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsAccess.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
using BA = RigidBodyAccess;

bool IsZero(Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

btTransform Translation(btVector3 offset) {
    return btTransform(btQuaternion::getIdentity(), offset);
}

// m between two steps: a kinematic body moved farther by its transform was put somewhere
// else, not driven there.
constexpr btScalar kLongestSweep = 5;
}  // namespace

btTransform StaticWorld(const ColliderRecord& c) {
    const Vector3 offset = Vector3::Scale(c.params.center, c.collider->transform().lossyScale());
    return c.placement * Translation(ToBt(offset));
}

// ---- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::Impl::PushPoses(bool stepping) {
    UnparkTouched();
    for (BodyRecord* bp : inWorld) {
        BodyRecord& b = *bp;
        btRigidBody& rb = *b.rb;
        RigidBody& body = *b.body;
        b.movedThisStep = false;
        const Transform& t = body.transform();
        if (b.pose.Changed(t)) {
            // Moved by someone else. A dynamic body is teleported, its velocity kept. A
            // kinematic one (traffic, anything the game drives by its transform) sweeps from
            // where the last step left it, as with MovePosition: Bullet gives it the velocity of
            // the move, so it pushes what stands in its way instead of passing through it.
            const btTransform pose = ToBt(t.position(), t.rotation());
            rb.setWorldTransform(pose);
            const btVector3 from = rb.getInterpolationWorldTransform().getOrigin();
            if (!b.isKinematic || from.distance(pose.getOrigin()) > kLongestSweep)
                rb.setInterpolationWorldTransform(pose);
            world.updateSingleAabb(&rb);
            rb.activate(true);
            b.pose.Take(t);
        }
        if (!stepping) continue;
        if (BA::MovesToPosition(body) || BA::MovesToRotation(body)) {
            btTransform pose = rb.getWorldTransform();
            if (BA::MovesToPosition(body)) pose.setOrigin(ToBt(BA::MoveTarget(body)));
            if (BA::MovesToRotation(body))
                pose.setRotation(ToBt(BA::MoveRotationTarget(body).normalized()));
            rb.setWorldTransform(pose);
            // A kinematic body sweeps: Bullet takes its velocity from where it was.
            if (!b.isKinematic) rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
            b.movedThisStep = true;
            BA::MovesToPosition(body) = BA::MovesToRotation(body) = false;
        }
        if (!b.isKinematic) {
            if (BA::VelocitySet(body)) rb.setLinearVelocity(ToBt(BA::Velocity(body)));
            if (BA::AngularVelocitySet(body))
                rb.setAngularVelocity(ToBt(BA::AngularVelocity(body)) * rb.getAngularFactor());
            const Vector3 force = BA::Force(body), torque = BA::Torque(body);
            const Vector3 impulse = BA::Impulse(body), spin = BA::AngularImpulse(body);
            const Vector3 turn = BA::AngularVelocityChange(body);
            if (!IsZero(force)) rb.applyCentralForce(ToBt(force));
            if (!IsZero(torque)) rb.applyTorque(ToBt(torque));
            if (!IsZero(impulse)) rb.applyCentralImpulse(ToBt(impulse));
            if (!IsZero(spin)) rb.applyTorqueImpulse(ToBt(spin));
            if (!IsZero(turn))
                rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(turn) * rb.getAngularFactor());
            if (BA::VelocitySet(body) || BA::AngularVelocitySet(body) || !IsZero(force) ||
                !IsZero(torque) || !IsZero(impulse) || !IsZero(spin) || !IsZero(turn))
                rb.activate(true);
        }
        BA::VelocitySet(body) = BA::AngularVelocitySet(body) = false;
        BA::Force(body) = BA::Torque(body) = BA::Impulse(body) = {};
        BA::AngularImpulse(body) = BA::AngularVelocityChange(body) = {};
        if (BA::WakeRequested(body)) {
            rb.activate(true);
            BA::WakeRequested(body) = false;
        }
        b.velocityBefore = rb.getLinearVelocity();
        b.activeAtStep = rb.isActive();  // what wakes it later in this pass says so itself
        if (b.activeAtStep) b.restored = false;
    }
    if (ridersEpoch != placeEpoch) {
        ridersEpoch = placeEpoch;
        riders.clear();
        for (auto& up : colliders)
            if (up && up->object && up->role == ColliderRole::Rider) riders.push_back(up.get());
    }
    // Unless Resolve looked at the colliders, nothing moved a static one.
    if (!collidersLookedAt) {
        for (ColliderRecord* c : riders) Follow(*c);
        return;
    }
    for (auto& up : colliders) {
        if (!up || !up->object) continue;
        ColliderRecord& c = *up;
        if (c.role == ColliderRole::Static) {
            // Resolve has just read the chain's version: unchanged, nothing on it moved.
            if (c.chainVersion == c.pose.worldVersion) continue;
            const Transform& t = *c.transform;
            if (!c.pose.Changed(t)) {
                c.pose.Take(t);  // touched, not moved: the same pose under the new version
                continue;
            }
            Wake(*c.object);
            c.pose.Take(t);
            c.placement = ToBt(c.pose.position, c.pose.rotation);
            c.object->setWorldTransform(StaticWorld(c));
            world.updateSingleAabb(c.object.get());
            Wake(*c.object);
        } else {
            Follow(c);
        }
    }
}

void PhysicsWorld::Impl::Follow(ColliderRecord& c) {
    if (!c.owner || !c.owner->inWorld) return;
    const btTransform pose = c.owner->rb->getWorldTransform() * c.placement;
    // The rider of a body that did not move (asleep, parked) stays where it is.
    if (pose == c.object->getWorldTransform()) return;
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(c.object.get());
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyRecord* bp : inWorld) {
        BodyRecord& b = *bp;
        btRigidBody& rb = *b.rb;
        // Asleep all through the step: still at rest, as it was written after the last one.
        if (!b.activeAtStep && !rb.isActive()) continue;
        RigidBody& body = *b.body;
        const bool moved = b.isKinematic ? b.movedThisStep : (rb.isActive() || b.movedThisStep);
        if (moved) {
            Transform& t = body.transform();
            const btTransform& pose = rb.getWorldTransform();
            t.setPosition(FromBt(pose.getOrigin()));
            if (!b.freezeRotation || b.movedThisStep) t.setRotation(FromBt(pose.getRotation()));
            b.pose.Take(t);
        }
        BA::Velocity(body) = FromBt(rb.getLinearVelocity());
        BA::AngularVelocity(body) = FromBt(rb.getAngularVelocity());
        BA::Sleeping(body) = rb.getActivationState() == ISLAND_SLEEPING;
    }
}

}  // namespace od::engine

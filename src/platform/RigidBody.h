#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/ForceMode.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "platform/Watched.h"

namespace od {

template <class C>
class ClassBuilder;

// Puts its object under the simulation. Its colliders are those of its object and of the
// descendants that have no nearer body. Body and transform are kept in step both ways: after
// each physics step the simulated pose is written into the transform, and a transform moved by
// anyone else moves the body before the next step (a teleport: velocity is kept). Forces and
// impulses accumulate and act at the next step. Field changes take effect at the next step.
class RigidBody : public Component {
public:
    Watched<float> mass = 1;             // kg
    Watched<float> drag = 0;             // 1/s, slows the velocity down
    Watched<float> angularDrag = 0.05f;  // 1/s, slows the angular velocity down
    Watched<bool> useGravity = true;
    Watched<bool> isKinematic = false;     // moved only by its transform or MovePosition; pushes
    Watched<bool> freezeRotation = false;  // the simulation never turns it

    Vector3 velocity() const { return velocity_; }  // m/s, world space
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }  // rad/s, world space
    void setAngularVelocity(Vector3 w);

    // Forces in world space, or in the body's own frame for the relative forms (turned by its
    // rotation at the time of the call). Kinematic bodies ignore them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Moves the body to `position` during the next step. A kinematic body sweeps there with the
    // velocity that takes it, pushing what is in the way; a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The body's pose is its object's world pose.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);

    // At rest and taken out of the simulation until something touches or moves it.
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();

    void OnShown() override;
    void OnHidden() override;
    void OnDestroyed() override;

    static void Describe(ClassBuilder<RigidBody>& c);

private:
    friend struct RigidBodyAccess;
    // Tells the physics world, which does not look at a parked sleeper, that code pushed it.
    void Touched();

    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    // Accumulated until the next step, in world space.
    Vector3 force_{};                  // N
    Vector3 torque_{};                 // N·m
    Vector3 impulse_{};                // N·s
    Vector3 angularImpulse_{};         // N·m·s
    Vector3 angularVelocityChange_{};  // rad/s, from the modes that ignore inertia
    Vector3 movePosition_{};
    Quaternion moveRotation_{};
    bool moveToPosition_ = false;
    bool moveToRotation_ = false;
    bool velocitySet_ = false;         // setVelocity since the last step
    bool angularVelocitySet_ = false;  // setAngularVelocity since the last step
    bool wakeRequested_ = false;
    bool sleeping_ = false;
    bool parked_ = false;  // out of the physics world's step until something touches it
    std::uint32_t slot_ = 0;  // the physics world's record; 0 while not in it
};

}  // namespace od

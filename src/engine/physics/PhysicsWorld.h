#pragma once

#include <memory>

#include "platform/Collider.h"
#include "platform/RaycastHit.h"
#include "platform/RigidBody.h"

namespace od::engine {

// The simulation behind the platform's colliders and bodies, on Bullet. Colliders and bodies
// report themselves when they become live and when they stop; the world builds its Bullet
// objects from them lazily, before the next step or query. One step: push poses that someone
// else changed and the accumulated forces into Bullet, simulate, write the dynamic bodies'
// poses back, then send trigger entries and collision entries. Everything is visited in the
// order things joined, so a run repeats bit for bit.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world the platform's physics act on, or nullptr (then colliders and bodies are inert).
    static PhysicsWorld* Current();
    static void SetCurrent(PhysicsWorld* world);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // The body's component is going away for good.
    void ForgetBody(RigidBody& body);
    // Code set the velocity of a parked sleeper, pushed, moved or woke it.
    void Touch(RigidBody& body);

    // One fixed step of `h` seconds, notifications included.
    void Step(float h);

    // The nearest hit along the ray within maxDistance; `ignore`'s colliders are passed through.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers,
                 RaycastHit& hit, const RigidBody* ignore = nullptr);

    Vector3 gravity() const;
    // Seconds spent inside Bullet's own stepping so far, for the benchmarks.
    double bulletSeconds() const;

    // Brings the Bullet world up to date with the scene now: colliders and bodies that joined
    // or changed, transforms moved by code.
    void Sync();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace od::engine

#pragma once

// The inside of PhysicsWorld, for the physics folder and for engine code that drives Bullet
// objects directly (see BulletAccess.h).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/EntryDispatch.h"
#include "engine/physics/PhysicsWorld.h"

namespace od::engine {

// What a Bullet collision object's user index says it stands for (its user pointer is then
// the record).
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    CollisionFilter filter;

    // By slot - 1; empty slots are reused. Visiting these in order keeps runs repeatable.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::unordered_map<const SceneObject*, BodyRecord*> liveBodyOn;
    // Kept until the next rebuild of the bodies that may still hold their shapes.
    std::vector<std::unique_ptr<ColliderRecord>> retired;
    std::vector<BuiltShape> retiredShapes;
    std::uint64_t nextSeq = 1;
    // Collider pairs (by join sequence) touching after the last step.
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;

    ColliderRecord* Find(const Collider& c);
    BodyRecord* Find(const RigidBody& b);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(RigidBody& b);
    void RemoveBody(RigidBody& b);
    void ForgetBody(RigidBody& b);

    // Brings owners, shapes and body settings up to date with the scene.
    void Resolve();
    // Transforms moved by others into Bullet; when stepping, also moves, velocities and forces.
    void PushPoses(bool stepping);
    void WriteBack();
    std::vector<Entry> CollectEntries();
    void Step(float h);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers,
                 RaycastHit& hit, const RigidBody* ignore);

    BodyRecord* OwnerOf(const Collider& c) const;
    void Unplace(ColliderRecord& c);
    void Place(ColliderRecord& c, BodyRecord* owner, ColliderRole role);
    void Rebuild(BodyRecord& b);
    ColliderRecord* PartOf(const btCollisionObject* o, int index) const;
    void Wake(const btVector3& lo, const btVector3& hi);
    void Wake(const btCollisionObject& o);
};

}  // namespace od::engine

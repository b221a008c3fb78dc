#pragma once

// The inside of PhysicsWorld, for the physics folder and for engine code that drives Bullet
// objects directly (see BulletAccess.h).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/EntryDispatch.h"
#include "engine/physics/PhysicsWorld.h"

namespace od::engine {

// What a Bullet collision object's user index says it stands for (its user pointer is then
// the record).
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;

// Where a static collider's shape sits in the world, from its placement and centre.
btTransform StaticWorld(const ColliderRecord& c);

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    CollisionFilter filter;

    // By slot - 1; empty slots are reused. Visiting these in order keeps runs repeatable.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::unordered_map<const SceneObject*, BodyRecord*> liveBodyOn;
    // The bodies in the Bullet world, by slot: the step visits these and no parked sleeper.
    std::vector<BodyRecord*> inWorld;
    // The parked sleepers' bounds, for what could wake them and for queries.
    btDbvt parked;
    std::vector<BodyRecord*> parkedBodies;  // in no order
    // The count of watched field writes and of moves of mirrored transforms when the parked
    // were last looked at: while they stand, no parked sleeper was moved or changed.
    std::uint64_t parkedWritesSeen = 0;
    std::uint64_t parkedMovesSeen = 0;
    std::vector<btDbvtVolume> reaches;  // of the moving bodies in this step, kept for its room
    // Kept until the next rebuild of the bodies that may still hold their shapes.
    std::vector<std::unique_ptr<ColliderRecord>> retired;
    std::vector<BuiltShape> retiredShapes;
    std::uint64_t nextSeq = 1;
    double bulletSeconds = 0;  // inside stepSimulation, s
    std::uint64_t bodyEpoch = 1;  // moves on whenever a body joins or leaves
    // Moves on whenever a collision object joins, leaves or is rebuilt; entries are collected
    // from every contact in a step after such a change.
    std::uint64_t placeEpoch = 1;
    std::uint64_t placeEpochCollected = 0;  // as it was when entries were last collected
    // Until something joins or is marked for destruction, nothing needs looking for marks.
    std::uint64_t destroyMarksSeen = 0;
    bool joinedSinceResolve = true;
    bool anyDirty = false;  // some body waits for a rebuild
    // What the colliders were last brought up to date with. Until a collider joins, a body
    // joins, leaves or changes, a watched collider field is written or someone other than
    // physics moves a transform at or above a collider, no collider's owner, shape or pose can
    // have changed, and no collider is looked at.
    bool colliderJoined = true;
    std::uint64_t bodyEpochSeen = 0;
    std::uint64_t fieldWritesSeen = 0;
    std::uint64_t movesSeen = 0;
    bool collidersLookedAt = true;  // by the last Resolve; PushPoses then checks static ones
    // Riders by slot, as of placeEpoch ridersEpoch: they follow their bodies each step.
    std::vector<ColliderRecord*> riders;
    std::uint64_t ridersEpoch = 0;
    // Collider pairs by join sequence, lower first.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // A pair met in one manifold during the last step.
    struct Sighting {
        PairKey key;
        ColliderRecord* a;  // joined first
        ColliderRecord* b;
        const btPersistentManifold* manifold;
        float distance;     // m, the nearest of its points
        std::size_t order;  // as Bullet listed it
    };
    std::vector<Sighting> sightings;  // kept between steps for their room
    // A pair touching after a step.
    struct Touch {
        PairKey key;
        ColliderRecord* a;
        ColliderRecord* b;
        friend bool operator<(const Touch& x, const Touch& y) { return x.key < y.key; }
    };
    std::vector<Touch> touching;  // after the last step, sorted
    // The pairs of parked sleepers, as they were when they left: Bullet has none of them.
    std::vector<Touch> frozen;
    std::vector<Touch> nowTouching;

    ColliderRecord* Find(const Collider& c);
    BodyRecord* Find(const RigidBody& b);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(RigidBody& b);
    void RemoveBody(RigidBody& b);
    void ForgetBody(RigidBody& b);

    // Brings owners, shapes and body settings up to date with the scene.
    void Resolve();
    void ResolveColliders();
    // Transforms moved by others into Bullet; when stepping, also moves, velocities and forces.
    void PushPoses(bool stepping);
    // A rider to where its body is.
    void Follow(ColliderRecord& c);
    void WriteBack();
    // Pairs that began to touch in the last step, trigger entries first.
    std::vector<Entry> CollectEntries();
    void Sight(ColliderRecord* c0, ColliderRecord* c1, const btPersistentManifold* m,
               float distance);
    bool IsCompound(const btCollisionObject* o) const;
    // Neither this object nor a record's took part in the step's collision detection: Bullet
    // left their contacts as they were.
    static bool Resting(const btCollisionObject* o);
    static bool Resting(const ColliderRecord& c);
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

    // Adds a body to the Bullet world or takes it out, keeping inWorld in order.
    void Enter(BodyRecord& b);
    void Leave(BodyRecord& b);
    // Parking (PhysicsParking.cpp).
    void Park(BodyRecord& b);
    void Unpark(BodyRecord& b);
    // Brings back the parked sleepers whose bounds overlap the box.
    void UnparkIn(const btVector3& lo, const btVector3& hi);
    // Before a step: brings back what a moving body could reach in it, and parks the sleepers
    // that nothing moving is near.
    void Tidy(float h);
    // The collider stands for part of a parked sleeper, or of one back from parking whose
    // contacts Bullet has not looked at since.
    static bool Carried(const ColliderRecord& c);
    void ForgetTouches(const ColliderRecord& c);
    // Parked sleepers that code pushed or woke since the last step (some perhaps twice, or no
    // longer parked).
    std::vector<BodyRecord*> touched;
    // Brings back the parked sleepers that code touched or moved.
    void UnparkTouched();
    // An ancestor carries a body: physics itself moves it along, and it is never parked.
    bool UnderABody(const BodyRecord& b) const;
};

}  // namespace od::engine

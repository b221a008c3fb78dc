#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>

#include "engine/physics/BulletMath.h"
#include "engine/physics/EntryDispatch.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Access.h"

namespace od::engine {

namespace {
PhysicsWorld* g_current = nullptr;
using CA = ColliderAccess;
using BA = RigidBodyAccess;

constexpr float kGravity = -9.81f;

// Bullet keeps room for contact manifolds and pair algorithms in pools made up front, every
// page touched when the world is made; past them it allocates each one as it comes, which
// changes nothing but where it lies. Its 4096 of each (a few MB) cost every start more than
// the world itself; 32 (a manifold is 880 bytes) are a handful of pages.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 32;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 32;
    return info;
}
}  // namespace

PhysicsWorld::Impl::Impl()
    : config(PoolSizes()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity({0, kGravity, 0});
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bounds are refreshed for moving bodies only: whatever else moves (static colliders moved
    // by code, riders, teleports) has its bounds refreshed where it is moved.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& c : colliders) {
        if (!c) continue;
        if (c->object) world.removeCollisionObject(c->object.get());
        if (detail::ResolveHandle(c->handle) == c->collider) CA::Slot(*c->collider) = 0;
    }
    for (auto& b : bodies) {
        if (!b) continue;
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        if (detail::ResolveHandle(b->handle) == b->body) BA::Slot(*b->body) = 0;
    }
}

void PhysicsWorld::Impl::Step(float h) {
    if (!(h > 0)) return;
    Resolve();
    PushPoses(true);
    Tidy(h);
    const auto t0 = std::chrono::steady_clock::now();
    world.stepSimulation(h, 0, h);
    bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Physics' own moves of the bodies move no collider against its body, nor any static one.
    const bool unmoved = movesSeen == TransformAccess::MirroredMoves();
    const bool parkedUnmoved = parkedMovesSeen == TransformAccess::MirroredMoves();
    WriteBack();
    if (unmoved) movesSeen = TransformAccess::MirroredMoves();
    // Nor any parked sleeper: none rides under a body.
    if (parkedUnmoved) parkedMovesSeen = TransformAccess::MirroredMoves();
    DispatchEntries(CollectEntries());
}

// ---- The door -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}
void PhysicsWorld::SetCurrent(PhysicsWorld* world) {
    g_current = world;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    impl_->AddCollider(collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
    impl_->RemoveCollider(collider);
}
void PhysicsWorld::AddBody(RigidBody& body) {
    impl_->AddBody(body);
}
void PhysicsWorld::RemoveBody(RigidBody& body) {
    impl_->RemoveBody(body);
}
void PhysicsWorld::ForgetBody(RigidBody& body) {
    impl_->ForgetBody(body);
}
void PhysicsWorld::Touch(RigidBody& body) {
    if (BodyRecord* b = impl_->Find(body); b && b->parked) impl_->touched.push_back(b);
}
void PhysicsWorld::Step(float h) {
    impl_->Step(h);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers,
                           RaycastHit& hit, const RigidBody* ignore) {
    return impl_->Raycast(origin, direction, maxDistance, hitTriggers, hit, ignore);
}

double PhysicsWorld::bulletSeconds() const {
    return impl_->bulletSeconds;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::Sync() {
    impl_->Resolve();
    impl_->PushPoses(false);
}

}  // namespace od::engine

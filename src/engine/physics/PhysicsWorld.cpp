#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/EntryDispatch.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
PhysicsWorld* g_current = nullptr;
using CA = ColliderAccess;
using BA = RigidBodyAccess;

constexpr float kGravity = -9.81f;
// Rays of unlimited length stop here.
constexpr float kRayReach = 1e6f;
// A pair counts as touching once its closest points are this near (m); it then stays touching
// for as long as Bullet keeps contact points for it, so resting contacts do not flicker.
constexpr float kTouchDistance = 0.01f;
// Below these speeds for two seconds a body falls asleep (m/s, rad/s).
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Drag as an exponential decay rate: v shrinks by e^(-drag·t), whatever the step.
btScalar DampingOf(float drag) {
    return drag > 0 ? 1 - std::exp(-drag) : 0;
}

bool IsZero(Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

btTransform Translation(btVector3 offset) {
    return btTransform(btQuaternion::getIdentity(), offset);
}

// Where a collider sits in its body's frame, from the local poses between them only, so the
// answer does not wobble as the body moves.
btTransform RelativePlacement(const Collider& collider, const RigidBody& body) {
    const Transform* bodyT = &body.transform();
    Vector3 point = collider.center;
    Quaternion turn = Quaternion::identity();
    for (const Transform* t = &collider.transform(); t && t != bodyT; t = t->parent()) {
        point = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), point);
        turn = t->localRotation() * turn;
    }
    return ToBt(Vector3::Scale(bodyT->lossyScale(), point), turn);
}

btTransform StaticWorld(const ColliderRecord& c) {
    const Vector3 offset = Vector3::Scale(c.params.center, c.collider->transform().lossyScale());
    return c.placement * Translation(ToBt(offset));
}

// Wakes the dynamic bodies whose bounds overlap a box.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

// The nearest hit, remembering which child of a body's shape it was.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool hitTriggers = true;
    int ignoreBody = 0;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kBodyTag && o->getUserIndex() != kColliderTag) return false;
        if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return ignoreBody == 0 || o->getUserIndex2() != ignoreBody;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};
}  // namespace

// ---- Records ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl()
    : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity({0, kGravity, 0});
    world.getPairCache()->setOverlapFilterCallback(&filter);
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

ColliderRecord* PhysicsWorld::Impl::Find(const Collider& c) {
    const std::uint32_t slot = CA::Slot(c);
    if (slot == 0 || slot > colliders.size()) return nullptr;
    ColliderRecord* r = colliders[slot - 1].get();
    return r && r->collider == &c ? r : nullptr;
}

BodyRecord* PhysicsWorld::Impl::Find(const RigidBody& b) {
    const std::uint32_t slot = BA::Slot(const_cast<RigidBody&>(b));
    if (slot == 0 || slot > bodies.size()) return nullptr;
    BodyRecord* r = bodies[slot - 1].get();
    return r && r->body == &b ? r : nullptr;
}

template <class R>
static std::uint32_t TakeSlot(std::vector<std::unique_ptr<R>>& records,
                              std::vector<std::uint32_t>& free) {
    if (!free.empty()) {
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    records.emplace_back();
    return static_cast<std::uint32_t>(records.size());
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    if (Find(c)) return;
    const std::uint32_t slot = TakeSlot(colliders, freeColliders);
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->handle = c.handle();
    rec->slot = slot;
    rec->seq = nextSeq++;
    rec->type = TypeOf(c);
    if (rec->type == ColliderType::Mesh) rec->cooked = Cook(c);
    colliders[slot - 1] = std::move(rec);
    CA::Slot(c) = slot;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    ColliderRecord* rec = Find(c);
    if (!rec) return;
    Unplace(*rec);
    CA::Slot(c) = 0;
    // A body's shape may still hold its shape until the body is rebuilt.
    retired.push_back(std::move(colliders[rec->slot - 1]));
    freeColliders.push_back(retired.back()->slot);
}

void PhysicsWorld::Impl::AddBody(RigidBody& b) {
    BodyRecord* rec = Find(b);
    if (!rec) {
        const std::uint32_t slot = TakeSlot(bodies, freeBodies);
        auto made = std::make_unique<BodyRecord>();
        made->body = &b;
        made->handle = b.handle();
        made->slot = slot;
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &made->empty);
        made->rb = std::make_unique<btRigidBody>(info);
        made->rb->setUserIndex(kBodyTag);
        made->rb->setUserPointer(made.get());
        made->rb->setUserIndex2(static_cast<int>(slot));
        made->rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
        rec = made.get();
        bodies[slot - 1] = std::move(made);
        BA::Slot(b) = slot;
    }
    rec->live = true;
    rec->dirty = true;
    rec->pose.valid = false;  // joins where its transform is
    ++bodyEpoch;
    liveBodyOn.try_emplace(&b.gameObject(), rec);
}

void PhysicsWorld::Impl::RemoveBody(RigidBody& b) {
    BodyRecord* rec = Find(b);
    if (!rec || !rec->live) return;
    rec->live = false;
    rec->dirty = true;
    ++bodyEpoch;
    if (rec->inWorld) {
        world.removeRigidBody(rec->rb.get());
        rec->inWorld = false;
    }
    if (auto it = liveBodyOn.find(&b.gameObject()); it != liveBodyOn.end() && it->second == rec)
        liveBodyOn.erase(it);
    // Another live body on the same object takes over.
    for (auto& other : bodies)
        if (other && other->live && &other->body->gameObject() == &b.gameObject())
            liveBodyOn.try_emplace(&b.gameObject(), other.get());
    for (auto& c : colliders)
        if (c && c->owner == rec) Unplace(*c);
}

void PhysicsWorld::Impl::ForgetBody(RigidBody& b) {
    RemoveBody(b);
    BodyRecord* rec = Find(b);
    if (!rec) return;
    BA::Slot(b) = 0;
    freeBodies.push_back(rec->slot);
    bodies[rec->slot - 1].reset();
}

// ---- Placing colliders ----------------------------------------------------------------------

void PhysicsWorld::Impl::Unplace(ColliderRecord& c) {
    if (c.object) {
        btVector3 lo, hi;
        world.getBroadphase()->getAabb(c.object->getBroadphaseHandle(), lo, hi);
        world.removeCollisionObject(c.object.get());
        c.object.reset();
        Wake(lo, hi);
    }
    if (c.role == ColliderRole::Member && c.owner) c.owner->dirty = true;
    c.role = ColliderRole::Unplaced;
    c.owner = nullptr;
}

void PhysicsWorld::Impl::Place(ColliderRecord& c, BodyRecord* owner, ColliderRole role) {
    c.owner = owner;
    c.role = role;
    const Transform& t = c.collider->transform();
    c.onBodyObject = owner && &owner->body->gameObject() == &c.collider->gameObject();
    if (role == ColliderRole::Member) {
        c.placement = RelativePlacement(*c.collider, *owner->body);
        owner->dirty = true;
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.built.shape.get());
    c.object->setUserIndex(kColliderTag);
    c.object->setUserPointer(&c);
    int flags = c.params.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int category = 0;
    if (role == ColliderRole::Static) {
        c.pose.Take(t);
        c.placement = ToBt(c.pose.position, c.pose.rotation);
        c.object->setWorldTransform(StaticWorld(c));
        c.object->setUserIndex2(0);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        category = c.params.trigger ? Category::kStaticTrigger : Category::kStatic;
    } else {
        c.placement = RelativePlacement(*c.collider, *owner->body);
        c.object->setWorldTransform(owner->rb->getWorldTransform() * c.placement);
        c.object->setUserIndex2(static_cast<int>(owner->slot));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        category = c.params.trigger ? Category::kBodyTrigger : Category::kKinematic;
    }
    c.object->setCollisionFlags(flags);
    world.addCollisionObject(c.object.get(), category, Category::MaskOf(category));
    if (role == ColliderRole::Static)
        c.object->forceActivationState(ISLAND_SLEEPING);
    else
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    Wake(*c.object);
}

BodyRecord* PhysicsWorld::Impl::OwnerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (auto it = liveBodyOn.find(&t->gameObject()); it != liveBodyOn.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Wake(const btVector3& lo, const btVector3& hi) {
    Waker waker;
    world.getBroadphase()->aabbTest(lo, hi, waker);
}

void PhysicsWorld::Impl::Wake(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    Wake(lo, hi);
}

// ---- Building bodies ------------------------------------------------------------------------

void PhysicsWorld::Impl::Rebuild(BodyRecord& b) {
    btRigidBody& rb = *b.rb;
    if (b.inWorld) {
        world.removeRigidBody(&rb);
        b.inWorld = false;
    }
    b.members.clear();
    for (auto& c : colliders)
        if (c && c->owner == &b && c->role == ColliderRole::Member) b.members.push_back(c.get());
    b.dirty = false;
    if (!b.live) {
        rb.setCollisionShape(&b.empty);
        b.compound.reset();
        return;
    }

    btCollisionShape* shape = &b.empty;
    if (b.members.size() == 1 && b.members.front()->placement == btTransform::getIdentity()) {
        shape = b.members.front()->built.shape.get();
        b.compound.reset();
    } else if (!b.members.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
        for (ColliderRecord* m : b.members)
            compound->addChildShape(m->placement, m->built.shape.get());
        rb.setCollisionShape(compound.get());  // before the old compound goes
        b.compound = std::move(compound);
        shape = b.compound.get();
    }
    rb.setCollisionShape(shape);

    const RigidBody& body = *b.body;
    const bool wasKinematic = b.isKinematic;
    b.mass = body.mass;
    b.isKinematic = body.isKinematic;
    b.useGravity = body.useGravity;
    b.freezeRotation = body.freezeRotation;
    b.drag = body.drag;
    b.angularDrag = body.angularDrag;

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    } else {
        const btScalar mass = std::max(body.mass, 1e-6f);
        btVector3 inertia(mass, mass, mass);
        if (!b.members.empty()) shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    if (b.isKinematic != wasKinematic && b.pose.valid) {
        // A body changing kind keeps its pose and stops.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        BA::Velocity(*b.body) = {};
        BA::AngularVelocity(*b.body) = {};
    }
    int bodyFlags = rb.getFlags();
    if (b.useGravity)
        bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(bodyFlags);
    if (!b.useGravity) rb.setGravity(btVector3(0, 0, 0));
    const btScalar turn = b.freezeRotation ? 0 : 1;
    rb.setAngularFactor(btVector3(turn, turn, turn));
    if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setDamping(DampingOf(b.drag), DampingOf(b.angularDrag));

    if (!b.pose.valid) {
        const Transform& t = b.body->transform();
        const btTransform pose = ToBt(t.position(), t.rotation());
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.setLinearVelocity(b.isKinematic ? btVector3(0, 0, 0) : ToBt(b.body->velocity()));
        rb.setAngularVelocity(b.isKinematic ? btVector3(0, 0, 0) : ToBt(b.body->angularVelocity()));
        b.pose.Take(t);
    }
    const int category = b.isKinematic ? Category::kKinematic : Category::kDynamic;
    world.addRigidBody(&rb, category, Category::MaskOf(category));
    b.inWorld = true;
    if (b.isKinematic) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
}

void PhysicsWorld::Impl::Resolve() {
    // What is marked for destruction takes no further part, though it lingers until the frame
    // ends.
    for (auto& b : bodies)
        if (b && b->live && b->body->isMarkedForDestroy()) RemoveBody(*b->body);
    for (auto& c : colliders)
        if (c && c->collider->isMarkedForDestroy()) RemoveCollider(*c->collider);
    for (auto& b : bodies) {
        if (!b || !b->live || b->dirty) continue;
        const RigidBody& body = *b->body;
        if (body.mass != b->mass || body.isKinematic != b->isKinematic ||
            body.useGravity != b->useGravity || body.freezeRotation != b->freezeRotation) {
            b->dirty = true;
        } else if (body.drag != b->drag || body.angularDrag != b->angularDrag) {
            b->drag = body.drag;
            b->angularDrag = body.angularDrag;
            b->rb->setDamping(DampingOf(b->drag), DampingOf(b->angularDrag));
        }
    }
    for (auto& up : colliders) {
        if (!up) continue;
        ColliderRecord& c = *up;
        const Transform& t = c.collider->transform();
        // A root's body can only be on its own object, so it changes only with the bodies.
        const bool unchanged = !t.parent() && c.ownerEpoch == bodyEpoch &&
                               c.role != ColliderRole::Unplaced && (!c.owner || c.onBodyObject);
        BodyRecord* owner = unchanged ? c.owner : OwnerOf(*c.collider);
        c.ownerEpoch = bodyEpoch;
        const bool convexOnly = owner && !owner->body->isKinematic;
        const ShapeParams params =
            ParamsOf(*c.collider, c.type, t.lossyScale(), &c.cooked, convexOnly);
        const ColliderRole role = !owner ? ColliderRole::Static
                                  : (params.trigger || params.kind == ShapeKind::ConcaveMesh)
                                      ? ColliderRole::Rider
                                      : ColliderRole::Member;
        const bool reshape = !c.built.shape || !(params == c.params);
        if (reshape || owner != c.owner || role != c.role) {
            Unplace(c);
            if (reshape) {
                if (c.built.shape) retiredShapes.push_back(std::move(c.built));
                c.params = params;
                c.built = BuildShape(params, &c.cooked);
            }
            Place(c, owner, role);
        } else if (owner && !c.onBodyObject) {
            const btTransform placement = RelativePlacement(*c.collider, *owner->body);
            if (!(placement == c.placement)) {
                c.placement = placement;
                if (role == ColliderRole::Member) owner->dirty = true;
            }
        }
    }
    for (auto& b : bodies)
        if (b && b->dirty) Rebuild(*b);
    retiredShapes.clear();
    retired.clear();
}

// ---- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::Impl::PushPoses(bool stepping) {
    for (auto& up : bodies) {
        if (!up || !up->inWorld) continue;
        BodyRecord& b = *up;
        btRigidBody& rb = *b.rb;
        RigidBody& body = *b.body;
        b.movedThisStep = false;
        const Transform& t = body.transform();
        if (b.pose.Changed(t)) {
            // Moved by someone else: a teleport, velocity kept.
            const btTransform pose = ToBt(t.position(), t.rotation());
            rb.setWorldTransform(pose);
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
    }
    for (auto& up : colliders) {
        if (!up || !up->object) continue;
        ColliderRecord& c = *up;
        if (c.role == ColliderRole::Static) {
            const Transform& t = c.collider->transform();
            if (!c.pose.Changed(t)) continue;
            Wake(*c.object);
            c.pose.Take(t);
            c.placement = ToBt(c.pose.position, c.pose.rotation);
            c.object->setWorldTransform(StaticWorld(c));
            world.updateSingleAabb(c.object.get());
            Wake(*c.object);
        } else if (c.owner && c.owner->inWorld) {
            const btTransform pose = c.owner->rb->getWorldTransform() * c.placement;
            c.object->setWorldTransform(pose);
            c.object->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(c.object.get());
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& up : bodies) {
        if (!up || !up->inWorld) continue;
        BodyRecord& b = *up;
        btRigidBody& rb = *b.rb;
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

ColliderRecord* PhysicsWorld::Impl::PartOf(const btCollisionObject* o, int index) const {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    if (b->members.empty()) return nullptr;
    if (!b->compound) return b->members.front();
    if (index < 0 || index >= static_cast<int>(b->members.size())) return nullptr;
    return b->members[static_cast<std::size_t>(index)];
}

bool PhysicsWorld::Impl::IsCompound(const btCollisionObject* o) const {
    return o->getUserIndex() == kBodyTag &&
           static_cast<const BodyRecord*>(o->getUserPointer())->compound != nullptr;
}

void PhysicsWorld::Impl::Sight(ColliderRecord* c0, ColliderRecord* c1,
                               const btPersistentManifold* m, float distance) {
    if (!c0 || !c1 || c0 == c1) return;
    if (c0->seq > c1->seq) std::swap(c0, c1);
    sightings.push_back({{c0->seq, c1->seq}, c0, c1, m, distance, sightings.size()});
}

std::vector<Entry> PhysicsWorld::Impl::CollectEntries() {
    // Every collider pair Bullet keeps contact points for, once per manifold; manifolds of a
    // body's compound shape mix children, so those are taken point by point.
    sightings.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (IsCompound(o0) || IsCompound(o1)) {
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                Sight(PartOf(o0, p.m_index0), PartOf(o1, p.m_index1), m,
                      static_cast<float>(p.getDistance()));
            }
        } else {
            btScalar nearest = m->getContactPoint(0).getDistance();
            for (int j = 1; j < n; ++j)
                nearest = std::min(nearest, m->getContactPoint(j).getDistance());
            Sight(PartOf(o0, -1), PartOf(o1, -1), m, static_cast<float>(nearest));
        }
    }
    std::sort(sightings.begin(), sightings.end(), [](const Sighting& x, const Sighting& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    auto side = [](const ColliderRecord& c) {
        EntrySide s;
        s.collider = c.handle;
        if (c.owner) {
            s.body = c.owner->handle;
            s.velocity = FromBt(c.owner->velocityBefore);
        }
        return s;
    };
    auto dynamic = [](const ColliderRecord& c) { return c.owner && !c.owner->isKinematic; };
    std::vector<Entry> triggers, collisions;
    nowTouching.clear();
    for (std::size_t i = 0; i < sightings.size();) {
        std::size_t end = i;
        float nearest = sightings[i].distance;
        while (end < sightings.size() && sightings[end].key == sightings[i].key)
            nearest = std::min(nearest, sightings[end++].distance);
        const Sighting& first = sightings[i];
        const std::size_t begin = i;
        i = end;
        const bool was = std::binary_search(touching.begin(), touching.end(), first.key);
        if (!was && nearest > kTouchDistance) continue;
        nowTouching.push_back(first.key);
        if (was) continue;
        Entry e;
        e.trigger = first.a->params.trigger || first.b->params.trigger;
        e.a = side(*first.a);
        e.b = side(*first.b);
        if (e.trigger) {
            triggers.push_back(std::move(e));
            continue;
        }
        if (!dynamic(*first.a) && !dynamic(*first.b)) continue;
        const btPersistentManifold* done = nullptr;
        for (std::size_t k = begin; k < end; ++k) {
            const btPersistentManifold* m = sightings[k].manifold;
            if (m == done) continue;
            done = m;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                const ColliderRecord* c0 = PartOf(m->getBody0(), p.m_index0);
                const ColliderRecord* c1 = PartOf(m->getBody1(), p.m_index1);
                if (!(c0 == first.a && c1 == first.b) && !(c0 == first.b && c1 == first.a))
                    continue;
                ContactPoint cp;
                cp.point =
                    FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 n01 = FromBt(p.m_normalWorldOnB);
                cp.normal = c0 == first.a ? n01 : -n01;
                cp.thisCollider = first.a->collider;
                cp.otherCollider = first.b->collider;
                cp.separation = static_cast<float>(p.getDistance());
                e.contacts.push_back(cp);
            }
        }
        collisions.push_back(std::move(e));
    }
    touching.swap(nowTouching);
    triggers.insert(triggers.end(), std::make_move_iterator(collisions.begin()),
                    std::make_move_iterator(collisions.end()));
    return triggers;
}

void PhysicsWorld::Impl::Step(float h) {
    if (!(h > 0)) return;
    Resolve();
    PushPoses(true);
    world.stepSimulation(h, 0, h);
    WriteBack();
    DispatchEntries(CollectEntries());
}

bool PhysicsWorld::Impl::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                 bool hitTriggers, RaycastHit& hit, const RigidBody* ignore) {
    const float length = direction.magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
    Resolve();
    PushPoses(false);
    const float reach = std::min(maxDistance, kRayReach);
    const Vector3 to = origin + direction * (reach / length);
    RayCallback cb(ToBt(origin), ToBt(to));
    cb.hitTriggers = hitTriggers;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    if (ignore) {
        if (const BodyRecord* b = Find(*ignore)) cb.ignoreBody = static_cast<int>(b->slot);
    }
    world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    const ColliderRecord* c = PartOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit = RaycastHit{};
    hit.collider = c->collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    Vector3 normal = FromBt(cb.m_hitNormalWorld).normalized();
    if (Vector3::Dot(normal, direction) > 0) normal = -normal;
    hit.normal = normal;
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * reach;
    hit.transform = &c->collider->transform();
    hit.rigidbody = c->owner ? c->owner->body : nullptr;
    return true;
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
void PhysicsWorld::Step(float h) {
    impl_->Step(h);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers,
                           RaycastHit& hit, const RigidBody* ignore) {
    return impl_->Raycast(origin, direction, maxDistance, hitTriggers, hit, ignore);
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::Sync() {
    impl_->Resolve();
    impl_->PushPoses(false);
}

}  // namespace od::engine

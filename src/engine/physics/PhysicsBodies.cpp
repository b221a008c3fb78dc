/*
 * Turns colliders and bodies into Bullet objects and keeps these in step with the components.
 * Resolve drives it: it drops what is marked for destruction, compares body settings with the last
 * copy, lets ResolveColliders choose owner, shape and role for colliders that changed, then
 * rebuilds the dirty bodies. Place and Unplace never edit a body's shape; they mark the body
 * dirty, so one Rebuild covers however many of its colliders changed. Replaced shapes are kept
 * until those rebuilds are done.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/scene/Access.h"
#include "engine/scene/World.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Watched.h"

namespace od::engine {

namespace {
using BA = RigidBodyAccess;

// Drag as an exponential decay rate: v shrinks by e^(-drag·t), whatever the step.
btScalar DampingOf(float drag) {
    // Bullet scales velocity by (1 - damping)^t, which this turns into e^(-drag·t). Drag 2 gives a
    // damping of about 0.865; after 0.5 s the factor is 0.135^0.5, about 0.37, which is e^-1.
    return drag > 0 ? 1 - std::exp(-drag) : 0;
}

// Where a collider sits in its body's frame, from the local poses between them only, so the
// answer does not wobble as the body moves.
btTransform RelativePlacement(const Collider& collider, const RigidBody& body) {
    const Transform* bodyT = &body.transform();
    Vector3 point = collider.center;
    Quaternion turn = Quaternion::identity();
    // Climbs from the collider to just below the body, applying scale, rotation and offset at each
    // level. For a collider on the body's own object the loop does not run and the turn stays
    // identity.
    for (const Transform* t = &collider.transform(); t && t != bodyT; t = t->parent()) {
        point = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), point);
        turn = t->localRotation() * turn;
    }
    // The body's scale is applied here because its Bullet transform holds only position and
    // rotation: an offset of 1 m under a body scaled by 2 ends up 2 m away.
    return ToBt(Vector3::Scale(bodyT->lossyScale(), point), turn);
}

// Wakes the dynamic bodies whose bounds overlap a box.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) {
            rb->activate(true);
            if (rb->getUserIndex() == kBodyTag) {
                auto* b = static_cast<BodyRecord*>(rb->getUserPointer());
                // With these two set, Carried and Resting are both false for the body's members,
                // so CollectEntries reads its contacts afresh instead of carrying the old pairs
                // over.
                b->activeAtStep = true;
                b->restored = false;
            }
        }
        return true;
    }
};
}  // namespace

// ---- Placing colliders ----------------------------------------------------------------------

void PhysicsWorld::Impl::Unplace(ColliderRecord& c) {
    // A changed epoch stops CollectEntries from skipping pairs of resting objects the next time it
    // runs.
    ++placeEpoch;
    if (c.object) {
        btVector3 lo, hi;
        // The bounds are read while the object still has its broadphase handle, and the waking
        // comes after the removal, so sleepers that leaned on it react to its absence.
        world.getBroadphase()->getAabb(c.object->getBroadphaseHandle(), lo, hi);
        world.removeCollisionObject(c.object.get());
        c.object.reset();
        Wake(lo, hi);
    }
    // A member has no Bullet object of its own; it leaves the body's shape when Rebuild gathers
    // the members again. The owner is needed here, so it is cleared last.
    if (c.role == ColliderRole::Member && c.owner) c.owner->dirty = anyDirty = true;
    if (c.role == ColliderRole::Rider && c.owner) std::erase(c.owner->riders, &c);
    c.role = ColliderRole::Unplaced;
    c.owner = nullptr;
}

// A member only gets its placement and marks the body dirty, since its shape goes into the body's.
// Static colliders and riders get a collision object of their own. The record must be unplaced and
// its shape already built.
void PhysicsWorld::Impl::Place(ColliderRecord& c, BodyRecord* owner, ColliderRole role) {
    ++placeEpoch;
    c.owner = owner;
    c.role = role;
    const Transform& t = c.collider->transform();
    c.onBodyObject = owner && &owner->body->gameObject() == &c.collider->gameObject();
    if (role == ColliderRole::Member) {
        c.placement = RelativePlacement(*c.collider, *owner->body);
        owner->dirty = anyDirty = true;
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
        // A rider starts from the body's pose in Bullet, not from its own transform, so it lines
        // up with the body as simulated.
        c.object->setWorldTransform(owner->rb->getWorldTransform() * c.placement);
        owner->riders.push_back(&c);
        c.object->setUserIndex2(static_cast<int>(owner->slot));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        category = c.params.trigger ? Category::kBodyTrigger : Category::kKinematic;
    }
    c.object->setCollisionFlags(flags);
    world.addCollisionObject(c.object.get(), category, Category::MaskOf(category));
    // Resting reads this state: a static collider counts as at rest from the start and a rider
    // never does, so pairs with a rider are looked at after each step.
    if (role == ColliderRole::Static)
        c.object->forceActivationState(ISLAND_SLEEPING);
    else
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    Wake(*c.object);
}

// The nearest live body wins, starting with the collider's own object; null means the collider is
// static.
BodyRecord* PhysicsWorld::Impl::OwnerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (auto it = liveBodyOn.find(&t->gameObject()); it != liveBodyOn.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Wake(const btVector3& lo, const btVector3& hi) {
    UnparkIn(lo, hi);  // back in the broadphase, to be woken with the rest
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
    // Takes the body out of the Bullet world, renews shape, mass and flags, and puts it back, as
    // Enter chooses the collision category from the new kind.
    ++placeEpoch;
    btRigidBody& rb = *b.rb;
    // Unpark puts the body back into the world, so this must come before the inWorld check that
    // takes it out.
    if (b.parked) Unpark(b);
    if (b.inWorld) Leave(b);
    b.members.clear();
    for (auto& c : colliders)
        if (c && c->owner == &b && c->role == ColliderRole::Member) b.members.push_back(c.get());
    b.dirty = false;
    // A body that is no longer live stays out of the world and lets go of its members' shapes.
    if (!b.live) {
        rb.setCollisionShape(&b.empty);
        b.compound.reset();
        return;
    }

    btCollisionShape* shape = &b.empty;
    // A single collider exactly at the body's origin needs no compound. PartOf relies on this:
    // without a compound it returns the first member whatever the child index.
    if (b.members.size() == 1 && b.members.front()->placement == btTransform::getIdentity()) {
        shape = b.members.front()->built.shape.get();
        b.compound.reset();
    } else if (!b.members.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
        // Children are added in the order of members, because PartOf uses Bullet's child index as
        // an index into that list.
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
        // Bullet takes mass 0 as immovable, so a dynamic body gets at least 1e-6. Without members
        // the inertia stays equal to the mass on each axis, so the body can still be turned.
        const btScalar mass = std::max(body.mass.get(), 1e-6f);
        btVector3 inertia(mass, mass, mass);
        if (!b.members.empty()) shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    // On the first build the pose is not valid yet, so velocities that code gave the body are kept
    // and applied further down.
    if (b.isKinematic != wasKinematic && b.pose.valid) {
        // A body changing kind keeps its pose and stops.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the difference between these two poses;
        // making them equal leaves none.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        BA::Velocity(*b.body) = {};
        BA::AngularVelocity(*b.body) = {};
    }
    int bodyFlags = rb.getFlags();
    // The flag must be right before Enter: adding a body gives it the world's gravity unless the
    // flag is set. Gravity from an earlier stay would remain, so it is zeroed below.
    if (b.useGravity)
        bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(bodyFlags);
    if (!b.useGravity) rb.setGravity(btVector3(0, 0, 0));
    const btScalar turn = b.freezeRotation ? 0 : 1;
    rb.setAngularFactor(btVector3(turn, turn, turn));
    // A zero angular factor stops new spin but leaves the present one, which is cleared here.
    if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setDamping(DampingOf(b.drag), DampingOf(b.angularDrag));

    // Only the first build takes the pose from the transform; later rebuilds go on from where
    // Bullet has the body.
    if (!b.pose.valid) {
        const Transform& t = b.body->transform();
        const btTransform pose = ToBt(t.position(), t.rotation());
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.setLinearVelocity(b.isKinematic ? btVector3(0, 0, 0) : ToBt(b.body->velocity()));
        rb.setAngularVelocity(b.isKinematic ? btVector3(0, 0, 0) : ToBt(b.body->angularVelocity()));
        b.pose.Take(t);
    }
    Enter(b);
    if (b.isKinematic) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A rebuilt dynamic body starts awake with a fresh sleep timer, since its new shape or
        // mass may upset how it rested.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
}

void PhysicsWorld::Impl::Resolve() {
    // What is marked for destruction takes no further part, though it lingers until the frame
    // ends.
    if (joinedSinceResolve || destroyMarksSeen != World::destroyMarks()) {
        destroyMarksSeen = World::destroyMarks();
        joinedSinceResolve = false;
        for (auto& b : bodies)
            if (b && b->live && b->body->isMarkedForDestroy()) RemoveBody(*b->body);
        for (auto& c : colliders)
            if (c && c->collider->isMarkedForDestroy()) RemoveCollider(*c->collider);
    }
    // Every live body not waiting for a rebuild is in the Bullet world or parked. A body to be
    // rebuilt may change kind, and with it how its colliders take part.
    bool bodyChanged = false;
    auto settings = [&](BodyRecord* b) {
        if (b->dirty) {
            bodyChanged = true;
            return;
        }
        // Mass, kind, gravity and frozen rotation need a full rebuild, which also wakes the body.
        // Drag alone is written straight to Bullet, so the body stays in the world and a sleeper
        // sleeps on.
        const RigidBody& body = *b->body;
        if (body.mass != b->mass || body.isKinematic != b->isKinematic ||
            body.useGravity != b->useGravity || body.freezeRotation != b->freezeRotation) {
            b->dirty = bodyChanged = anyDirty = true;
        } else if (body.drag != b->drag || body.angularDrag != b->angularDrag) {
            b->drag = body.drag;
            b->angularDrag = body.angularDrag;
            b->rb->setDamping(DampingOf(b->drag), DampingOf(b->angularDrag));
        }
    };
    for (BodyRecord* b : inWorld) settings(b);
    // Parked bodies are compared only after some watched field was written, so a large number of
    // sleepers costs nothing here in a quiet frame.
    if (parkedWritesSeen != detail::WatchedWrites()) {
        parkedWritesSeen = detail::WatchedWrites();
        for (BodyRecord* b : parkedBodies) settings(b);
    }
    collidersLookedAt = bodyChanged || colliderJoined || bodyEpochSeen != bodyEpoch ||
                        fieldWritesSeen != detail::WatchedWrites() ||
                        movesSeen != TransformAccess::MirroredMoves();
    // Must run before the rebuilds, because placing and unplacing members is what marks further
    // bodies dirty.
    if (collidersLookedAt) ResolveColliders();
    if (anyDirty) {
        anyDirty = false;
        for (auto& b : bodies)
            if (b && b->dirty) Rebuild(*b);
    }
    // Until its rebuild a body's shape may still point at a replaced collider shape, so these are
    // freed only now.
    retiredShapes.clear();
    retired.clear();
}

void PhysicsWorld::Impl::ResolveColliders() {
    colliderJoined = false;
    bodyEpochSeen = bodyEpoch;
    fieldWritesSeen = detail::WatchedWrites();
    movesSeen = TransformAccess::MirroredMoves();
    // Colliders that joined one after another often share a parent: its chain is read once.
    const Transform* lastParent = nullptr;
    std::uint64_t lastParentChain = 0;
    for (auto& up : colliders) {
        if (!up) continue;
        ColliderRecord& c = *up;
        const Transform& t = *c.transform;
        std::uint64_t chain = t.poseVersion();
        if (const Transform* p = t.parent()) {
            if (p != lastParent) {
                lastParent = p;
                lastParentChain = p->worldPoseVersion();
            }
            // The higher version stands for the whole chain: 5 under a parent at 9 gives 9, and a
            // parent moved to 10 gives 10. As a test for change this needs new versions to exceed
            // those of the rest of the chain.
            chain = std::max(chain, lastParentChain);
        }
        // While neither its object nor an ancestor was moved, scaled or re-parented and no body
        // joined or left, its owner, scale and placement stand; only its own fields can change.
        const bool still =
            c.role != ColliderRole::Unplaced && c.ownerEpoch == bodyEpoch && c.chainVersion == chain;
        if (!still) {
            // Its chain may be new: from now on a move of any of it is counted.
            for (Transform* a = &c.collider->transform(); a; a = a->parent())
                TransformAccess::Mirror(*a);
        }
        BodyRecord* owner = still ? c.owner : OwnerOf(*c.collider);
        c.ownerEpoch = bodyEpoch;
        c.chainVersion = chain;
        const bool convexOnly = owner && !owner->body->isKinematic;
        const ShapeParams params = ParamsOf(*c.collider, c.type,
                                            still ? c.params.scale : t.lossyScale(), &c.cooked,
                                            convexOnly);
        if (still && params == c.params) continue;
        // Being a trigger is a flag of a whole Bullet object, so a trigger box beside a solid box
        // on one body rides along as its own object while the solid box joins the body's shape. A
        // concave mesh under a body rides too.
        const ColliderRole role = !owner ? ColliderRole::Static
                                  : (params.trigger || params.kind == ShapeKind::ConcaveMesh)
                                      ? ColliderRole::Rider
                                      : ColliderRole::Member;
        const bool reshape = !c.built.shape || !(params == c.params);
        if (reshape || owner != c.owner || role != c.role) {
            // Unplace comes first, while the collision object still refers to the old shape, and
            // Place last, as it hands the new one to Bullet.
            Unplace(c);
            if (reshape) {
                if (c.built.shape) retiredShapes.push_back(std::move(c.built));
                c.params = params;
                c.built = BuildShape(params, &c.cooked);
            }
            Place(c, owner, role);
        } else if (owner && !c.onBodyObject && !still) {
            // When body and collider move together the local poses between them stay the same, so
            // the placement compares equal and no rebuild follows. A changed rider only stores its
            // new placement.
            const btTransform placement = RelativePlacement(*c.collider, *owner->body);
            if (!(placement == c.placement)) {
                c.placement = placement;
                if (role == ColliderRole::Member) owner->dirty = anyDirty = true;
            }
        }
    }
}

}  // namespace od::engine

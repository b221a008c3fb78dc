#include <algorithm>
#include <iterator>

#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Access.h"
#include "platform/Transform.h"

namespace od::engine {

// Bullet visits every body of its world in every step, asleep or not: islands, activation,
// gravity, integration, broadphase pairs and resting contacts. A scene full of props at rest
// would pay for all of them all the time, so a body that has fallen asleep leaves the Bullet
// world and waits among the parked. It comes back, still asleep, before any step in which
// something could wake it: a moving body reaching near it, a collider placed, moved or taken
// away near it, or code touching the body itself. Back in the world, Bullet's own rules decide
// whether it wakes, as they would have had it never left.

namespace {
using BA = RigidBodyAccess;

// m around a moving body's bounds within which the parked come back before a step: far more
// than Bullet's broadphase adds to bounds (a few cm), and the reach of a car's wheel rays.
constexpr btScalar kReach = 1.5f;
// A sleeper is parked only with this much room from everything moving, so it does not come and
// go with a body passing at the edge of the reach.
constexpr btScalar kParkRoom = 3;
// m between parked sleepers that may rest on one another: one comes back with the other.
constexpr btScalar kTouch = 0.1f;

// In the order the bodies joined, which keeps runs repeatable whatever the tree's shape.
bool BySlot(const BodyRecord* x, const BodyRecord* y) { return x->slot < y->slot; }

struct Collect : btDbvt::ICollide {
    std::vector<BodyRecord*> found;
    void Process(const btDbvtNode* leaf) override {
        found.push_back(static_cast<BodyRecord*>(leaf->data));
    }
    void Sort() { std::sort(found.begin(), found.end(), BySlot); }
};

// The collider is a part of the body's own shape.
bool Of(const ColliderRecord& c, const BodyRecord& b) {
    return c.role == ColliderRole::Member && c.owner == &b;
}

btDbvtVolume Grown(const btVector3& lo, const btVector3& hi, btScalar by) {
    const btVector3 d(by, by, by);
    return btDbvtVolume::FromMM(lo - d, hi + d);
}

void Bounds(const btCollisionObject& o, const btTransform& at, btVector3& lo, btVector3& hi) {
    o.getCollisionShape()->getAabb(at, lo, hi);
}
}  // namespace

bool PhysicsWorld::Impl::Carried(const ColliderRecord& c) {
    if (c.role != ColliderRole::Member || !c.owner) return false;
    return c.owner->parked || (c.owner->restored && !c.owner->activeAtStep);
}

void PhysicsWorld::Impl::Enter(BodyRecord& b) {
    const int category = b.isKinematic ? Category::kKinematic : Category::kDynamic;
    world.addRigidBody(b.rb.get(), category, Category::MaskOf(category));
    b.inWorld = true;
    inWorld.insert(std::lower_bound(inWorld.begin(), inWorld.end(), &b, BySlot), &b);
}

void PhysicsWorld::Impl::Leave(BodyRecord& b) {
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    inWorld.erase(std::find(inWorld.begin(), inWorld.end(), &b));
}

void PhysicsWorld::Impl::Park(BodyRecord& b) {
    btVector3 lo, hi;
    world.getBroadphase()->getAabb(b.rb->getBroadphaseHandle(), lo, hi);
    Leave(b);
    auto mine = [&](const Touch& t) { return Of(*t.a, b) || Of(*t.b, b); };
    std::copy_if(touching.begin(), touching.end(), std::back_inserter(frozen), mine);
    std::erase_if(touching, mine);
    b.parkedLeaf = parked.insert(btDbvtVolume::FromMM(lo, hi), &b);
    b.parked = true;
    b.restored = false;
    BA::Parked(*b.body) = true;
    // From now on a move of it or of an ancestor is counted.
    for (Transform* t = &b.body->transform(); t; t = t->parent())
        TransformAccess::Mirror(*t);
    b.parkedAt = parkedBodies.size();
    parkedBodies.push_back(&b);
}

void PhysicsWorld::Impl::Unpark(BodyRecord& first) {
    std::vector<BodyRecord*> todo{&first};
    while (!todo.empty()) {
        BodyRecord& b = *todo.back();
        todo.pop_back();
        if (!b.parked) continue;
        const btDbvtVolume box = b.parkedLeaf->volume;
        parked.remove(b.parkedLeaf);
        b.parkedLeaf = nullptr;
        b.parked = false;
        BA::Parked(*b.body) = false;
        parkedBodies.back()->parkedAt = b.parkedAt;
        parkedBodies[b.parkedAt] = parkedBodies.back();
        parkedBodies.pop_back();
        Enter(b);
        world.updateSingleAabb(b.rb.get());  // as it was, with Bullet's contact margin
        b.restored = true;
        auto mine = [&](const Touch& t) { return Of(*t.a, b) || Of(*t.b, b); };
        const auto mid = static_cast<std::ptrdiff_t>(touching.size());
        std::copy_if(frozen.begin(), frozen.end(), std::back_inserter(touching), mine);
        std::erase_if(frozen, mine);
        std::sort(touching.begin() + mid, touching.end());
        std::inplace_merge(touching.begin(), touching.begin() + mid, touching.end());
        // What rests on it or bears it comes back too: Bullet wakes them as one.
        Collect near;
        parked.collideTV(parked.m_root, Grown(box.Mins(), box.Maxs(), kTouch), near);
        near.Sort();
        todo.insert(todo.end(), near.found.rbegin(), near.found.rend());
    }
}

void PhysicsWorld::Impl::UnparkTouched() {
    if (parkedBodies.empty()) return;
    // Moved by code: its transform is not where it was parked.
    if (parkedMovesSeen != TransformAccess::MirroredMoves()) {
        parkedMovesSeen = TransformAccess::MirroredMoves();
        for (BodyRecord* b : parkedBodies)
            if (b->pose.Changed(*b->transform)) touched.push_back(b);
    }
    if (touched.empty()) return;
    std::sort(touched.begin(), touched.end(), BySlot);
    // Each unpark may bring others along, and a body may be here twice.
    std::vector<BodyRecord*> now;
    now.swap(touched);
    for (BodyRecord* b : now) Unpark(*b);
}

void PhysicsWorld::Impl::UnparkIn(const btVector3& lo, const btVector3& hi) {
    if (parkedBodies.empty()) return;
    Collect in;
    parked.collideTV(parked.m_root, btDbvtVolume::FromMM(lo, hi), in);
    in.Sort();
    for (BodyRecord* b : in.found) Unpark(*b);
}

bool PhysicsWorld::Impl::UnderABody(const BodyRecord& b) const {
    for (const Transform* t = b.transform->parent(); t; t = t->parent())
        if (liveBodyOn.count(&t->gameObject())) return true;
    return false;
}

void PhysicsWorld::Impl::Tidy(float h) {
    // Where each awake or kinematic body may get to in this step, its riders included: bounds
    // where it is and where it sweeps from, grown by its speed.
    reaches.clear();
    for (BodyRecord* b : inWorld) {
        const btRigidBody& rb = *b->rb;
        if (!b->isKinematic && !rb.isActive()) continue;
        btVector3 lo, hi, lo2, hi2;
        Bounds(rb, rb.getWorldTransform(), lo, hi);
        Bounds(rb, rb.getInterpolationWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
        for (const ColliderRecord* r : b->riders) {
            Bounds(*r->object, r->object->getWorldTransform(), lo2, hi2);
            lo.setMin(lo2);
            hi.setMax(hi2);
        }
        reaches.push_back(Grown(lo, hi, kReach + rb.getLinearVelocity().length() * h));
    }
    for (const btDbvtVolume& r : reaches) UnparkIn(r.Mins(), r.Maxs());
    for (std::size_t i = 0; i < inWorld.size();) {
        BodyRecord& b = *inWorld[i];
        btRigidBody& rb = *b.rb;
        bool park = !b.isKinematic && !b.pinned && b.riders.empty() &&
                    rb.getActivationState() == ISLAND_SLEEPING && !UnderABody(b);
        if (park) {
            btVector3 lo, hi;
            world.getBroadphase()->getAabb(rb.getBroadphaseHandle(), lo, hi);
            const btDbvtVolume room = Grown(lo, hi, kParkRoom - kReach);
            for (const btDbvtVolume& r : reaches) park = park && !Intersect(room, r);
        }
        if (park)
            Park(b);  // leaves inWorld
        else
            ++i;
    }
}

void PhysicsWorld::Impl::ForgetTouches(const ColliderRecord& c) {
    auto with = [&](const Touch& t) { return t.a == &c || t.b == &c; };
    std::erase_if(touching, with);
    std::erase_if(frozen, with);
}

}  // namespace od::engine

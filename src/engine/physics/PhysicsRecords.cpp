/*
 * Keeps the records that tie colliders and bodies to the simulation. A component stores its slot,
 * which is the record's index plus one, with 0 for none. Joining only makes a record and raises
 * flags, and the next Resolve does the building; leaving takes effect at once. A removed body
 * keeps its record and slot, so it can join again until ForgetBody drops them.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/PhysicsAccess.h"
#include "platform/SceneObject.h"

namespace od::engine {

namespace {
using CA = ColliderAccess;
using BA = RigidBodyAccess;

// Below these speeds for two seconds a body falls asleep (m/s, rad/s).
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
}  // namespace

// Colliders and bodies joining and leaving the world.

ColliderRecord* PhysicsWorld::Impl::Find(const Collider& c) {
    const std::uint32_t slot = CA::Slot(c);
    if (slot == 0 || slot > colliders.size()) return nullptr;
    // The slot alone proves nothing, since its entry may be empty or hold another component's
    // record; the record must point back.
    ColliderRecord* r = colliders[slot - 1].get();
    return r && r->collider == &c ? r : nullptr;
}

BodyRecord* PhysicsWorld::Impl::Find(const RigidBody& b) {
    const std::uint32_t slot = BA::Slot(const_cast<RigidBody&>(b));
    if (slot == 0 || slot > bodies.size()) return nullptr;
    BodyRecord* r = bodies[slot - 1].get();
    return r && r->body == &b ? r : nullptr;
}

// Reuses the slot freed last, or grows the list: with two records and none free, the new slot is
// 3, at index 2. The entry stays null until the caller fills it.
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
    rec->transform = &c.transform();
    rec->handle = c.handle();
    rec->slot = slot;
    // Unlike a slot, a sequence number is not reused, so it can key touching pairs.
    rec->seq = nextSeq++;
    rec->type = TypeOf(c);
    if (rec->type == ColliderType::Mesh) rec->cooked = Cook(c);
    colliders[slot - 1] = std::move(rec);
    CA::Slot(c) = slot;
    joinedSinceResolve = colliderJoined = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    // Makes PushPoses rebuild its list of riders, which holds bare pointers to records.
    ++placeEpoch;
    ColliderRecord* rec = Find(c);
    if (!rec) return;
    Unplace(*rec);
    ForgetTouches(*rec);  // its record goes; pairs carried past the manifolds must not keep it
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
        made->transform = &b.transform();
        made->handle = b.handle();
        made->slot = slot;
        // Without a motion state, PushPoses and WriteBack carry the poses to and from Bullet
        // themselves.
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
    rec->dirty = anyDirty = true;
    joinedSinceResolve = true;
    rec->pose.valid = false;  // joins where its transform is
    ++bodyEpoch;
    // With several live bodies on one object, the first to join keeps the entry.
    liveBodyOn.try_emplace(&b.gameObject(), rec);
}

void PhysicsWorld::Impl::RemoveBody(RigidBody& b) {
    ++placeEpoch;
    BodyRecord* rec = Find(b);
    if (!rec || !rec->live) return;
    rec->live = false;
    rec->dirty = anyDirty = true;
    ++bodyEpoch;
    // Unparking comes first, so that a body it brings back into the world is then taken out by
    // Leave.
    if (rec->parked) Unpark(*rec);
    if (rec->inWorld) Leave(*rec);
    if (auto it = liveBodyOn.find(&b.gameObject()); it != liveBodyOn.end() && it->second == rec)
        liveBodyOn.erase(it);
    // Another live body on the same object takes over.
    for (auto& other : bodies)
        if (other && other->live && &other->body->gameObject() == &b.gameObject())
            liveBodyOn.try_emplace(&b.gameObject(), other.get());
    // With bodyEpoch moved on, the next Resolve looks at these colliders again and settles their
    // owner.
    for (auto& c : colliders)
        if (c && c->owner == rec) Unplace(*c);
}

void PhysicsWorld::Impl::ForgetBody(RigidBody& b) {
    ++placeEpoch;
    RemoveBody(b);
    BodyRecord* rec = Find(b);
    if (!rec) return;
    // The list may hold the record twice, and the pointers would dangle once it is destroyed
    // below.
    std::erase(touched, rec);
    BA::Slot(b) = 0;
    freeBodies.push_back(rec->slot);
    bodies[rec->slot - 1].reset();
}

}  // namespace od::engine

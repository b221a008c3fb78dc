#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/physics/BulletMath.h"

namespace od::engine {

namespace {
// A pair counts as touching once its closest points are this near (m); it then stays touching
// for as long as Bullet keeps contact points for it, so resting contacts do not flicker.
constexpr float kTouchDistance = 0.01f;
}  // namespace

// ---- Contacts and entries ----------------------------------------------------------------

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

bool PhysicsWorld::Impl::Resting(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag)
        return !static_cast<const BodyRecord*>(o->getUserPointer())->activeAtStep;
    return !o->isActive();  // static colliders sleep for good, riders never
}

bool PhysicsWorld::Impl::Resting(const ColliderRecord& c) {
    if (c.role == ColliderRole::Member) return !c.owner->activeAtStep;
    return c.object && !c.object->isActive();
}

void PhysicsWorld::Impl::Sight(ColliderRecord* c0, ColliderRecord* c1,
                               const btPersistentManifold* m, float distance) {
    if (!c0 || !c1 || c0 == c1) return;
    if (c0->seq > c1->seq) std::swap(c0, c1);
    sightings.push_back({{c0->seq, c1->seq}, c0, c1, m, distance, sightings.size()});
}

std::vector<Entry> PhysicsWorld::Impl::CollectEntries() {
    // Every collider pair Bullet keeps contact points for, once per manifold; manifolds of a
    // body's compound shape mix children, so those are taken point by point. A pair of resting
    // objects is as it was after the last step (touching or not, and no entry), unless objects
    // joined, left or were rebuilt since.
    const bool skipResting = placeEpochCollected == placeEpoch;
    placeEpochCollected = placeEpoch;
    sightings.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (skipResting && Resting(o0) && Resting(o1)) continue;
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
        const bool was = std::binary_search(touching.begin(), touching.end(),
                                            Touch{first.key, nullptr, nullptr});
        if (!was && nearest > kTouchDistance) continue;
        nowTouching.push_back({first.key, first.a, first.b});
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
    // Pairs of a parked sleeper, or of one back whose contacts Bullet has not looked at again,
    // are as they were too, whatever joined or left elsewhere (what left took its pairs along).
    const auto mid = static_cast<std::ptrdiff_t>(nowTouching.size());
    for (const Touch& t : touching)
        if ((skipResting && Resting(*t.a) && Resting(*t.b)) || Carried(*t.a) || Carried(*t.b))
            nowTouching.push_back(t);
    if (mid != static_cast<std::ptrdiff_t>(nowTouching.size())) {
        std::inplace_merge(nowTouching.begin(), nowTouching.begin() + mid, nowTouching.end());
        // A sleeper just back may also have been seen, by a trigger riding past.
        nowTouching.erase(std::unique(nowTouching.begin(), nowTouching.end(),
                                      [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                          nowTouching.end());
    }
    touching.swap(nowTouching);
    triggers.insert(triggers.end(), std::make_move_iterator(collisions.begin()),
                    std::make_move_iterator(collisions.end()));
    return triggers;
}

}  // namespace od::engine

/*
 * Tells components on both sides of each new contact or trigger overlap about it. Entries carry
 * handles, not pointers, and these are resolved only when an entry's turn comes, since callbacks
 * run in between and may change the scene. For each entry the receivers of both sides are listed
 * first, then side a is told before side b.
 */
#include "engine/physics/EntryDispatch.h"

#include "engine/physics/PhysicsAccess.h"
#include "platform/Collision.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {

template <class T>
T* Resolve(HandleId id) {
    return dynamic_cast<T*>(detail::ResolveHandle(id));
}

bool TakesPart(const Collider* c) {
    return c && ColliderAccess::Slot(*c) != 0 && c->isActiveAndEnabled() &&
           !c->isMarkedForDestroy();
}

void AddComponentsOf(SceneObject& object, std::vector<HandleId>& out) {
    for (const auto& c : object.components())
        if (!dynamic_cast<const Transform*>(c.get())) out.push_back(c->handle());
}

// A trigger is heard on its own object and on its body's, listed once when they are the same
// object. A solid collider with a body is heard on the body's object only.
std::vector<HandleId> ReceiversOf(Collider& collider, RigidBody* body) {
    std::vector<HandleId> out;
    SceneObject& own = collider.gameObject();
    if (collider.isTrigger) {
        AddComponentsOf(own, out);
        if (body && &body->gameObject() != &own) AddComponentsOf(body->gameObject(), out);
    } else {
        AddComponentsOf(body ? body->gameObject() : own, out);
    }
    return out;
}

template <class Fn>
void Deliver(const std::vector<HandleId>& receivers, Fn&& fn) {
    for (HandleId id : receivers) {
        // Looked up again for each receiver, as an earlier callback may have destroyed it or
        // hidden its object.
        Component* c = Resolve<Component>(id);
        if (!c || !c->gameObject().activeInHierarchy() || c->isMarkedForDestroy()) continue;
        fn(*c);
    }
}

Collision Describe(Collider& other, RigidBody* otherBody, Vector3 relativeVelocity,
                   std::vector<ContactPoint> contacts) {
    Collision out;
    out.collider = &other;
    out.rigidbody = otherBody;
    out.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
    out.transform = &out.gameObject->transform();
    out.relativeVelocity = relativeVelocity;
    out.contacts = std::move(contacts);
    return out;
}

}  // namespace

void DispatchEntries(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        Collider* a = Resolve<Collider>(e.a.collider);
        Collider* b = Resolve<Collider>(e.b.collider);
        // A collider hidden or marked for destruction by an earlier entry's callback silences this
        // entry for both sides.
        if (!TakesPart(a) || !TakesPart(b)) continue;
        RigidBody* bodyA = Resolve<RigidBody>(e.a.body);
        RigidBody* bodyB = Resolve<RigidBody>(e.b.body);
        const std::vector<HandleId> toA = ReceiversOf(*a, bodyA);
        const std::vector<HandleId> toB = ReceiversOf(*b, bodyB);
        if (e.trigger) {
            Deliver(toA, [&](Component& c) { c.OnTriggerEntered(*b); });
            Deliver(toB, [&](Component& c) { c.OnTriggerEntered(*a); });
            continue;
        }
        // Side b sees the contacts mirrored, so it gets a copy with normals reversed and colliders
        // swapped.
        std::vector<ContactPoint> fromB = e.contacts;
        for (ContactPoint& p : fromB) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        // Velocity is the other side's minus the receiver's own: with a at 3 and b at rest along
        // an axis, a is told -3 and b is told 3.
        const Collision forA = Describe(*b, bodyB, e.b.velocity - e.a.velocity, e.contacts);
        const Collision forB = Describe(*a, bodyA, e.a.velocity - e.b.velocity, std::move(fromB));
        Deliver(toA, [&](Component& c) { c.OnCollisionEntered(forA); });
        Deliver(toB, [&](Component& c) { c.OnCollisionEntered(forB); });
    }
}

}  // namespace od::engine

#include "world/MeshDamage.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/Objects.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od {

void MeshDamage::OnStart() {
    meshfilters.clear();
    if (!optionalMeshList.empty()) {
        meshfilters = optionalMeshList;
    } else {
        for (MeshFilter* f : gameObject().GetComponentsInChildren<MeshFilter>())
            meshfilters.emplace_back(f);
    }
    sqrDemRange = demolutionRange * demolutionRange;
}

void MeshDamage::OnCollisionEntered(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Concrete")) return;
    // The collider goes even when the hit turns out too weak to dent: a fresh one replaces it.
    for (MeshCollider* old : gameObject().GetComponents<MeshCollider>()) {
        if (old->isMarkedForDestroy()) continue;
        Destroy(old);
        break;
    }
    Log("Collision Entered");
    Vector3 v = collision.relativeVelocity;
    v.y *= YforceDamp;
    Vector3 c = transform().position();
    Vector3 n{};
    if (!collision.contacts.empty()) {
        const ContactPoint& first = collision.contacts.front();
        n = first.normal;
        // The reported point lies midway between the two surfaces; while they overlap, our own
        // surface is half the overlap further out, against the normal. Measured from the
        // midpoint, the vertex that touched the wall lies beyond the contact and a push "away
        // from it" would drive that vertex out through the wall.
        c = first.point + n * (std::min(first.separation, 0.0f) * 0.5f);
    }
    const Vector3 d = transform().position() - c;
    const float strength = v.magnitude() * Vector3::Dot(n, d.normalized());
    // The normal points from the wall into us: the way a dent goes.
    Deform(c, Mathf::Clamp01(strength / maxCollisionStrength), n);
}

void MeshDamage::OnMeshForce(const std::array<float, 4>& originPosAndForce) {
    const auto& [x, y, z, w] = originPosAndForce;
    OnMeshForce(Vector3{x, y, z}, w);
}

void MeshDamage::OnMeshForce(Vector3 originPos, float force) {
    // A point alone says nothing of the wall's side: it is pressed towards our origin.
    Deform(originPos, force, (transform().position() - originPos).normalized());
}

void MeshDamage::Deform(Vector3 originPos, float force, Vector3 inwards) {
    force = Mathf::Clamp01(force);
    for (const Ref<MeshFilter>& f : meshfilters) {
        if (MeshFilter* filter = f.get()) Dent(*filter, originPos, force, inwards);
    }
    gameObject().AddComponent<MeshCollider>();
}

namespace {
// Where one vertex near the contact point goes.
struct Push {
    Vector3 scale;          // the MeshDamage object's local scale
    Vector3 filterAt;       // world position of the mesh filter
    Quaternion filterTurn;  // world rotation of the mesh filter
    Vector3 origin;         // the contact point, world
    Vector3 inwards;        // unit, world: from the contact into the body
    Vector3 own;            // the MeshDamage object's world position
    Quaternion toLocal;     // inverse of the MeshDamage object's world rotation
    float sqrRange;         // m²
    float reach;            // m at this force: maxMoveDelta × force
    float blend;            // impactDirManipulator, 0..1
    Vector3 straightIn;     // at a blend of 0: the push of a full reach, local

    // `rough`: the squared distance to the contact as the mesh's quick test found it, equal
    // to the exact one but for rounding; the exact one is worked out only where it decides.
    void Move(Vector3& p, float rough) const {
        if (blend == 0 && rough < sqrRange * 0.999f) {
            // Well inside, the same way in for every vertex: no turn to work out.
            p += straightIn * (1 - Mathf::Clamp01(rough / sqrRange));
            return;
        }
        const Vector3 w = filterAt + filterTurn * Vector3::Scale(p, scale);
        const Vector3 o = w - origin;
        const float sqr = o.sqrMagnitude();
        if (sqr >= sqrRange) return;
        const float fall = Mathf::Clamp01(sqr / sqrRange);
        if (blend == 0) {
            p += straightIn * (1 - fall);
            return;
        }
        const Vector3 h = own - w;
        const Vector3 dir = Vector3::Slerp(inwards, Vector3{h.x, 0, h.z}, blend).normalized();
        p += toLocal * (dir * (reach * (1 - fall)));
    }
};
}  // namespace

// A vertex p (local to the filter) lies in the world at w = filter position + filter rotation ·
// (p scaled by our own local scale). Its squared distance to the contact point is then
// |scaled p − c|² with c the contact point brought into the filter's frame: the mesh's quick
// test over the scaled vertices rules out the many far ones with no rotation, and the exact
// test and the move run only for the few near ones, in the same read of the array that yields
// the new bounds.
void MeshDamage::Dent(MeshFilter& filter, Vector3 originPos, float force, Vector3 inwards) {
    Mesh& mesh = filter.mesh();
    const Transform& f = filter.transform();
    Push push;
    push.scale = transform().localScale();
    push.filterAt = f.position();
    push.filterTurn = f.rotation();
    push.origin = originPos;
    push.inwards = inwards;
    push.own = transform().position();
    push.toLocal = Quaternion::Inverse(transform().rotation());
    push.sqrRange = sqrDemRange;
    push.reach = maxMoveDelta * force;
    push.blend = Mathf::Clamp01(impactDirManipulator);
    push.straightIn = push.toLocal * (inwards.normalized() * push.reach);
    const Vector3 c = Quaternion::Inverse(push.filterTurn) * (originPos - push.filterAt);
    // The quick test may differ from the exact one by rounding only; the margin keeps every
    // vertex the exact test would take.
    const float roughRange = sqrDemRange * 1.001f + 1e-6f;
    mesh.MoveNear(push.scale, c, roughRange, [&push](Vector3& p, float rough) { push.Move(p, rough); });
}

void MeshDamage::Describe(ClassBuilder<MeshDamage>& c) {
    c.Field("maxMoveDelta", &MeshDamage::maxMoveDelta)
        .Field("maxCollisionStrength", &MeshDamage::maxCollisionStrength)
        .Field("YforceDamp", &MeshDamage::YforceDamp)
        .Field("demolutionRange", &MeshDamage::demolutionRange)
        .Field("impactDirManipulator", &MeshDamage::impactDirManipulator)
        .Field("optionalMeshList", &MeshDamage::optionalMeshList)
        .Field("hardCrashSound", &MeshDamage::hardCrashSound)
        .Field("lowCrashSound", &MeshDamage::lowCrashSound)
        .Field("meshfilters", &MeshDamage::meshfilters)
        .Field("sqrDemRange", &MeshDamage::sqrDemRange);
}

}  // namespace od

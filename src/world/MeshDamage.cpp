#include "world/MeshDamage.h"

#include <cstddef>
#include <utility>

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
        c = collision.contacts.front().point;
        n = collision.contacts.front().normal;
    }
    const Vector3 d = transform().position() - c;
    const float strength = v.magnitude() * Vector3::Dot(n, d.normalized());
    OnMeshForce(c, Mathf::Clamp01(strength / maxCollisionStrength));
}

void MeshDamage::OnMeshForce(const std::array<float, 4>& originPosAndForce) {
    const auto& [x, y, z, w] = originPosAndForce;
    OnMeshForce(Vector3{x, y, z}, w);
}

void MeshDamage::OnMeshForce(Vector3 originPos, float force) {
    force = Mathf::Clamp01(force);
    for (const Ref<MeshFilter>& f : meshfilters) {
        if (MeshFilter* filter = f.get()) Dent(*filter, originPos, force);
    }
    gameObject().AddComponent<MeshCollider>();
}

// A vertex p (local to the filter) lies in the world at w = filter position + filter rotation ·
// (p scaled by our own local scale). Its squared distance to the contact point is then
// |scaled p − c|² with c the contact point brought into the filter's frame, which rules out
// the many far vertices with a few multiplications each and no rotation.
void MeshDamage::Dent(MeshFilter& filter, Vector3 originPos, float force) {
    Mesh& mesh = filter.mesh();
    const Transform& f = filter.transform();
    const Vector3 scale = transform().localScale();
    const Vector3 fpos = f.position();
    const Quaternion frot = f.rotation();
    const Vector3 own = transform().position();
    const Quaternion toLocal = Quaternion::Inverse(transform().rotation());
    const Vector3 c = Quaternion::Inverse(frot) * (originPos - fpos);
    // The quick test may differ from the exact one by rounding only; the margin keeps every
    // vertex the exact test would take.
    const float roughRange = sqrDemRange * 1.001f + 1e-6f;
    const float blend = Mathf::Clamp01(impactDirManipulator);

    const std::vector<Vector3>& vertices = mesh.vertices();
    std::vector<Vector3> dented;
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = vertices[i];
        const float dx = p.x * scale.x - c.x;
        const float dy = p.y * scale.y - c.y;
        const float dz = p.z * scale.z - c.z;
        if (dx * dx + dy * dy + dz * dz >= roughRange) continue;
        const Vector3 w = fpos + frot * Vector3::Scale(p, scale);
        const Vector3 o = w - originPos;
        const float sqr = o.sqrMagnitude();
        if (sqr >= sqrDemRange) continue;
        const float fall = Mathf::Clamp01(sqr / sqrDemRange);
        const float amount = maxMoveDelta * (force * (1 - fall));
        const Vector3 h = own - w;
        const Vector3 dir = Vector3::Slerp(o, Vector3{h.x, 0, h.z}, blend).normalized();
        if (dented.empty()) dented = vertices;
        dented[i] = p + toLocal * (dir * amount);
    }
    // An untouched array is already what would be written back.
    if (!dented.empty()) mesh.setVertices(std::move(dented));
    mesh.RecalculateBounds();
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

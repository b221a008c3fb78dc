#include "world/MeshDamage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
// Where one vertex near the contact point goes. Kept out of line, so that the pass over every
// vertex holds nothing but its own few numbers.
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

    [[gnu::noinline]] Vector3 Moved(Vector3 p) const {
        const Vector3 w = filterAt + filterTurn * Vector3::Scale(p, scale);
        const Vector3 o = w - origin;
        const float sqr = o.sqrMagnitude();
        if (sqr >= sqrRange) return p;
        const float fall = Mathf::Clamp01(sqr / sqrRange);
        const Vector3 h = own - w;
        const Vector3 dir = Vector3::Slerp(inwards, Vector3{h.x, 0, h.z}, blend).normalized();
        return p + toLocal * (dir * (reach * (1 - fall)));
    }
};
}  // namespace

// A vertex p (local to the filter) lies in the world at w = filter position + filter rotation ·
// (p scaled by our own local scale). Its squared distance to the contact point is then
// |scaled p − c|² with c the contact point brought into the filter's frame: a few
// multiplications rule out each of the many far vertices, with no rotation. The array is read
// once and only the near vertices are written.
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
    const Vector3 c = Quaternion::Inverse(push.filterTurn) * (originPos - push.filterAt);
    // The quick test may differ from the exact one by rounding only; the margin keeps every
    // vertex the exact test would take.
    const float roughRange = sqrDemRange * 1.001f + 1e-6f;

    // Block by block: the quick test over the block (no calls, so its numbers stay in
    // registers), then the few near vertices moved in place while the block is in the cache.
    // The array is borrowed from the mesh and given back, never copied.
    constexpr std::size_t kBlock = 512;
    std::vector<Vector3> vertices = mesh.TakeVertices();
    const std::size_t count = vertices.size();
    Vector3* data = vertices.data();
    const float sx = push.scale.x, sy = push.scale.y, sz = push.scale.z;
    const float cx = c.x, cy = c.y, cz = c.z;
    std::uint32_t near[kBlock];
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t n = std::min(kBlock, count - start);
        Vector3* block = data + start;
        std::size_t k = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const float dx = block[j].x * sx - cx;
            const float dy = block[j].y * sy - cy;
            const float dz = block[j].z * sz - cz;
            near[k] = static_cast<std::uint32_t>(j);
            k += dx * dx + dy * dy + dz * dz < roughRange ? 1 : 0;
        }
        for (std::size_t m = 0; m < k; ++m) block[near[m]] = push.Moved(block[near[m]]);
    }
    mesh.setVertices(std::move(vertices));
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
